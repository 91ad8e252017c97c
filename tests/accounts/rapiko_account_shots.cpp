// Writes screenshots of the account screens: the sign-in card, the account dialog's four screens and the
// account panel, in light and dark, Indonesian and English. No service is needed: the dialogs are shown
// as they open, before anything is sent.
//   rapiko_account_shots OUT_DIR
#include "accountauthdialogstate.h"
#include "accountpanelstate.h"
#include "appobjects.h"
#include "appstate.h"
#include "homeaccount.h"
#include "homescreen.h"
#include "rapikoauthgatestate.h"
#include "signedinclient.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickView>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// The fields choose a dark or light theme and English or Indonesian; name gives the file suffix.
struct Look
{
    bool dark;
    bool english;
    QString name() const
    {
        // For example, a dark English look gives "dark-en", and a light Indonesian look gives
        // "light-id".
        return QStringLiteral("%1-%2").arg(dark ? "dark" : "light", english ? "en" : "id");
    }
};

// A fresh window with the app's objects in the given look; the client decides signed in or out.
std::unique_ptr<QQuickView> show(const Look &look, std::unique_ptr<Rapiko::AccountClient> client)
{
    auto view = std::make_unique<QQuickView>();
    view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->resize(1000, 760);
    // The client is released to AppObjects::build, so the window's objects hold it from here on.
    auto *objects = Rapiko::AppObjects::build(view->engine(), {}, client.release());
    // The theme is toggled only for a dark look, starting from the theme the app objects begin
    // with.
    if (look.dark)
        objects->appState()->toggleTheme();
    objects->appState()->setLanguage(look.english);
    view->setInitialProperties(
        { { QStringLiteral("gateState"), QVariant::fromValue(objects->gateState()) } });
    view->setSource(QUrl(QStringLiteral("qrc:/qt/qml/Rapiko/RapikoApp.qml")));
    view->show();
    if (!QTest::qWaitForWindowExposed(view.get()))
        qFatal("the window was never shown");
    return view;
}

bool shoot(QQuickView &view, const QString &path)
{
    // The pointer moves near the top right corner, then the window waits 600 ms before it is
    // grabbed.
    QTest::mouseMove(&view, QPoint(view.width() - 2, 2));
    QTest::qWait(600);
    // Returns false when the image could not be saved, so main can report it.
    return view.grabWindow().save(path);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // The first argument is the output folder, and the working folder is used when it is missing.
    const QDir out(app.arguments().value(1, QStringLiteral(".")));
    bool saved = true;
    // Every combination of theme and language, and seven shots for each, which makes 28 files.
    const QList<Look> looks { { false, false }, { false, true }, { true, false }, { true, true } };
    for (const Look &look : looks) {
        const auto path = [&](const QString &screen) {
            return out.filePath(QStringLiteral("%1-%2.png").arg(screen, look.name()));
        };
        {
            // Each block makes its own window and client, and the window goes away at the end of
            // the block.
            auto view = show(look, Rapiko::signedOutClient());
            auto *gate = Rapiko::AppObjects::of(view->engine())->gateState();
            saved &= shoot(*view, path(QStringLiteral("signin-card")));
            // Sign-in, sign-up and forgot-password are shot one at a time; each dialog is
            // dismissed and given 300 ms before the next opens.
            const QList<QPair<Rapiko::AccountAuthDialogState::AuthScreen, QString>> screens {
                { Rapiko::AccountAuthDialogState::SignIn, QStringLiteral("dialog-signin") },
                { Rapiko::AccountAuthDialogState::SignUp, QStringLiteral("dialog-signup") },
                { Rapiko::AccountAuthDialogState::ForgotPassword, QStringLiteral("dialog-forgot") },
            };
            for (const auto &[screen, name] : screens) {
                gate->openAuthDialog(screen);
                saved &= shoot(*view, path(name));
                gate->authDialog()->dismiss();
                QTest::qWait(300);
            }
            // The field messages of a submit with nothing typed.
            gate->openAuthDialog(Rapiko::AccountAuthDialogState::SignUp);
            // Submitting the empty sign-up screen makes its field messages show for the shot that
            // follows.
            gate->authDialog()->submit();
            saved &= shoot(*view, path(QStringLiteral("dialog-signup-invalid")));
        }
        {
            auto view = show(look, Rapiko::signedInClient());
            auto *gate = Rapiko::AppObjects::of(view->engine())->gateState();
            // A signed-in client is needed for the new-password dialog of password recovery.
            gate->showPasswordRecoveryDialog();
            saved &= shoot(*view, path(QStringLiteral("dialog-newpassword")));
        }
        {
            auto view = show(look, Rapiko::signedInClient());
            auto *gate = Rapiko::AppObjects::of(view->engine())->gateState();
            qobject_cast<Rapiko::HomeScreen *>(gate->home())->account();
            saved &= shoot(*view, path(QStringLiteral("account-panel")));
        }
    }
    // Exits with 2 if any shot failed to save, after still trying all the others.
    return saved ? 0 : 2;
}
