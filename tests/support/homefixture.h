#pragma once

#include "appstate.h"
#include "homescreen.h"
#include "homeservices.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace Rapiko {

// A home screen on its own, as the app's objects build it, with whatever services a test sets first.
class HomeFixture
{
public:
    AppState app { nullptr };
    HomeServices services;

    std::unique_ptr<HomeScreen> make()
    {
        services.language = &app;
        return std::make_unique<HomeScreen>(services);
    }
};

// The search edits of a view, each awaited until its list is worked out.
inline void edit(HomeScreen &home, const QString &text)
{
    QCoro::waitFor(home.search()->setFieldText(text));
}
inline void chooseKind(HomeScreen &home, NameSearch::Kind kind)
{
    QCoro::waitFor(home.search()->setKind(kind));
}
inline void chooseFileType(HomeScreen &home, const QString &fileType)
{
    QCoro::waitFor(home.search()->setFileType(fileType));
}
inline void removeName(HomeScreen &home, const QString &name)
{
    QCoro::waitFor(home.search()->removeName(name));
}

} // namespace Rapiko
