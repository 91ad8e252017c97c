#pragma once

#include <QString>

namespace Rapiko {

// The system clipboard's text, read when a paste asks for it.
class Clipboard
{
public:
    virtual ~Clipboard() = default;
    virtual QString text() const = 0;
};

// The application's clipboard (needs a QGuiApplication).
class SystemClipboard final : public Clipboard
{
public:
    QString text() const override;
};

} // namespace Rapiko
