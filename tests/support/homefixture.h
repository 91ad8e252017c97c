#pragma once

#include "appstate.h"
#include "boundedwait.h"
#include "homescreen.h"
#include "homeservices.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace Rapiko {

// A home screen on its own, as the app's objects build it, with whatever services a test sets first.
class HomeFixture
{
public:
    AppState app { nullptr, nullptr };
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
    boundedWait(home.search()->setFieldText(text), std::chrono::seconds(60));
}
inline void chooseKind(HomeScreen &home, NameSearch::Kind kind)
{
    boundedWait(home.search()->setKind(kind));
}
inline void chooseFileType(HomeScreen &home, const QString &fileType)
{
    boundedWait(home.search()->setFileType(fileType));
}
inline void removeName(HomeScreen &home, const QString &name)
{
    boundedWait(home.search()->removeName(name));
}

} // namespace Rapiko
