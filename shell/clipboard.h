#pragma once

#include <QString>

namespace Rapiko {

// The system clipboard's text, read when a paste asks for it and written when names are copied out.
class Clipboard
{
public:
    virtual ~Clipboard() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString &text) = 0;
};

// The application's clipboard (needs a QGuiApplication).
class SystemClipboard final : public Clipboard
{
public:
    QString text() const override;
    void setText(const QString &text) override;
};

} // namespace Rapiko
