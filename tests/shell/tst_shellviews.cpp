/*
 * Tests that load the real shell and the Rapiko QML controls into a QQuickView and drive them with
 * simulated mouse and key input. Every test gets a fresh window from bareView, newView or load,
 * held in m_view so cleanup destroys it before the next test. newView attaches the AppObjects
 * graph as the entry does, while bareView leaves that to Rapiko::main. Controls are reached by
 * objectName through QuickItems::find or findChild, and their state is read back through QML
 * properties. Because init turns every warning into a failure, a binding error in a control breaks
 * the test even when every comparison holds.
 */
#include "appentry.h"
#include "appobjects.h"
#include "appstate.h"
#include "boundedwait.h"
#include "messagequeue.h"
#include "quickitems.h"
#include "signedinclient.h"
#include "theme.h"

#include <QFile>
#include <QFontInfo>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

using namespace Rapiko;

namespace {

using QuickItems::centreOf;
using QuickItems::find;

// Only for engines that AppObjects::build has run on, since of returns null otherwise and the
// result is used directly.
Theme *themeOf(QQmlEngine *engine)
{
    return AppObjects::of(engine)->theme();
}

// Clicks at the point centreOf gives for the item, in the item's own window, with no keyboard
// modifiers. The item must already be in a shown window.
void click(QQuickItem *item, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(item->window(), button, {}, centreOf(item));
}

// Reads the border grouped property, as a QML Rectangle has it, as a QObject and then its color.
// The item passed in must have that group.
QColor borderColorOf(QQuickItem *rectangle)
{
    return rectangle->property("border").value<QObject *>()->property("color").value<QColor>();
}

// Walks the visual item tree depth first and gathers each text-drawing item by C++ class name.
// inherits follows the meta-object chain, so subclasses of the three text classes count too. Items
// in popups count only when they are parented somewhere under the starting item.
void collectTexts(QQuickItem *item, QList<QQuickItem *> &texts)
{
    if (item->inherits("QQuickText") || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))
        texts << item;
    for (QQuickItem *child : item->childItems())
        collectTexts(child, texts);
}

bool isWhole(qreal value)
{
    // Adding 1 to both sides keeps qFuzzyCompare from failing near zero, where it treats any tiny
    // value as unequal to 0.0. For example, 12.0 compares 13 with 13 and passes, while 12.5
    // compares 13.5 with 14 (round gives 13) and fails.
    return qFuzzyCompare(value + 1, std::round(value) + 1);
}

} // namespace

// The root and the controls, loaded offscreen; any QML warning fails the test.
class TestShellViews : public QObject
{
    Q_OBJECT

private:
    // Owns the current test's window. Assigning a new one deletes the previous one, and cleanup
    // resets it so that no window outlives its test.
    std::unique_ptr<QQuickView> m_view;

    // A window whose engine has no app objects yet, as the entry finds it.
    QQuickView *bareView(QSize size = QSize(900, 700))
    {
        m_view = std::make_unique<QQuickView>();
        // Makes the Rapiko module packaged under qrc:/qt/qml importable.
        m_view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        // The root item follows the window's size, so the size passed in sets the layout that the
        // test measures.
        m_view->setResizeMode(QQuickView::SizeRootObjectToView);
        m_view->resize(size);
        return m_view.get();
    }

    // A window whose engine has the app's objects, built as the entry builds them, with no services.
    QQuickView *newView(QSize size = QSize(900, 700))
    {
        QQuickView *view = bareView(size);
        AppObjects::build(view->engine(), {});
        return view;
    }

    // A snippet of QML (with QtQuick and Rapiko imported) as the view's content.
    QQuickItem *load(const QByteArray &body, QSize size = QSize(900, 700))
    {
        QQuickView *view = newView(size);
        QQmlComponent component(view->engine());
        component.setData(
            "import QtQuick\nimport Rapiko\n" + body, QUrl(QStringLiteral("qrc:/test/Snippet.qml")));
        auto *item = qobject_cast<QQuickItem *>(component.create());
        // Prints the QML errors and returns null when the snippet fails to compile or its root is
        // not an Item, so the caller fails at QVERIFY(root).
        if (!item) {
            qWarning() << component.errors();
            return nullptr;
        }
        // Hands the created item to the view as its root, with no source URL.
        view->setContent(QUrl(), nullptr, item);
        view->show();
        // A window that never becomes exposed also yields null, so tests never click on an
        // unrendered window.
        if (!QTest::qWaitForWindowExposed(view))
            return nullptr;
        return item;
    }

private Q_SLOTS:
    // The pattern .* matches everything, so any qWarning or QML warning during a test, including
    // load's own error printout, fails it.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void cleanup() { m_view.reset(); }

    // Runs the real entry on a bare view with a signed-out client, so Rapiko::main builds the app
    // objects itself.
    void rootStartsIndonesianLightAndFollowsItsButtons()
    {
        QQuickView *view = bareView();
        // What main returns is passed to boundedWait, which must report true before the window is
        // checked.
        QVERIFY(boundedWait(Rapiko::main(*view, {}, signedOutClient())));
        QVERIFY(view->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QCOMPARE(view->status(), QQuickView::Ready);
        QCOMPARE(view->title(), QStringLiteral("Rapiko File"));
        // The process locale and the engine's uiLanguage both stay en_US while the interface shows
        // Indonesian, so the interface language is kept apart from the toolkit's.
        QCOMPARE(QLocale().name(), QStringLiteral("en_US"));
        QCOMPARE(view->engine()->uiLanguage(), QStringLiteral("en_US"));

        AppState *state = AppObjects::of(view->engine())->appState();
        Theme *theme = themeOf(view->engine());
        auto *language = find(view->rootObject(), QStringLiteral("languageButton"));
        auto *themeButton = find(view->rootObject(), QStringLiteral("themeButton"));
        QVERIFY(language && themeButton);
        // The button shows the active language's code: ID for Indonesian, and EN after one click.
        QCOMPARE(language->property("text").toString(), QStringLiteral("ID"));
        // The icon names the mode that a click switches to: dark_mode while light, light_mode
        // while dark.
        QCOMPARE(themeButton->property("iconName").toString(), QStringLiteral("dark_mode"));
        QCOMPARE(themeButton->property("toolTipText").toString(), QStringLiteral("Ganti tema"));
        QCOMPARE(theme->dark(), false);

        // The spy is created after startup, so only the click's store request is counted.
        QSignalSpy stores(state, &AppState::languageStoreRequested);
        click(language);
        QCOMPARE(state->isEnglish(), true);
        QCOMPARE(language->property("text").toString(), QStringLiteral("EN"));
        QCOMPARE(themeButton->property("toolTipText").toString(), QStringLiteral("Toggle theme"));
        QCOMPARE(stores.count(), 1);
        QCOMPARE(stores.at(0).at(0).toBool(), true);
        click(language);
        QCOMPARE(language->property("text").toString(), QStringLiteral("ID"));

        click(themeButton);
        QCOMPARE(state->isDarkMode(), true);
        QCOMPARE(theme->dark(), true);
        QCOMPARE(themeButton->property("iconName").toString(), QStringLiteral("light_mode"));
        // The root colour animates, so it is polled until it reaches the dark screen background,
        // while Theme::dark has already changed.
        QTRY_COMPARE(
            view->rootObject()->property("color").value<QColor>(), QColor(QStringLiteral("#0f1511")));
        click(themeButton);
        QCOMPARE(theme->dark(), false);
        QTRY_COMPARE(
            view->rootObject()->property("color").value<QColor>(), QColor(QStringLiteral("#f4f6f3")));
    }

    void galleryLoadsInBothThemes_data()
    {
        QTest::addColumn<bool>("dark");
        // One row per theme, so the gallery is checked both light and dark.
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void galleryLoadsInBothThemes()
    {
        QFETCH(bool, dark);
        QQuickView *view = newView(QSize(1100, 900));
        AppState *state = AppObjects::of(view->engine())->appState();
        // The theme is switched before the source is set, so the gallery is built already dark.
        if (dark)
            state->toggleTheme();
        view->setSource(QUrl(QStringLiteral("qrc:/qt/qml/Rapiko/Gallery.qml")));
        QCOMPARE(view->status(), QQuickView::Ready);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));

        // openDialog is a function on the gallery's root, and the dialog it opens is then looked
        // up by objectName.
        QMetaObject::invokeMethod(view->rootObject(), "openDialog");
        auto *dialog = view->rootObject()->findChild<QObject *>(QStringLiteral("galleryDialog"));
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("opened").toBool());
        // The spy is created before the message is shown, so the wait below sees a frame swapped
        // after it.
        QSignalSpy frames(view, &QQuickWindow::frameSwapped);
        AppObjects::of(view->engine())->messages()->show(QStringLiteral("3 files moved."));
        // wait returns true once a frame is swapped within its default timeout, showing that the
        // view renders with the dialog and the message up. grabWindow must then return a non-null
        // image.
        QVERIFY(frames.wait());
        QVERIFY(!view->grabWindow().isNull());
    }

    void everyTextOfTheGalleryIsInTheEmbeddedFonts()
    {
        QQuickView *view = newView(QSize(1100, 900));
        view->setSource(QUrl(QStringLiteral("qrc:/qt/qml/Rapiko/Gallery.qml")));
        QCOMPARE(view->status(), QQuickView::Ready);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QMetaObject::invokeMethod(view->rootObject(), "openDialog");
        auto *dialog = view->rootObject()->findChild<QObject *>(QStringLiteral("galleryDialog"));
        QTRY_VERIFY(dialog->property("opened").toBool());

        Theme *theme = themeOf(view->engine());
        // Both Roboto weights must be bundled in the resources, and the body and label fonts must
        // resolve to Roboto and to medium weight.
        for (const char *file : { "Roboto-Regular.ttf", "Roboto-Medium.ttf" })
            QVERIFY2(QFile::exists(QStringLiteral(":/qt/qml/Rapiko/fonts/") + QLatin1String(file)), file);
        QCOMPARE(QFontInfo(theme->bodyLarge()).family(), QStringLiteral("Roboto"));
        QCOMPARE(QFontInfo(theme->labelLarge()).weight(), int(QFont::Medium));

        QList<QQuickItem *> texts;
        collectTexts(view->contentItem(), texts);
        // A lower bound, so a gallery that loaded little of its content cannot pass the loop below
        // with only a few items.
        QVERIFY(texts.size() > 50);
        // What each text is drawn with, after the font database has matched its request.
        for (QQuickItem *text : std::as_const(texts)) {
            const QString family = QFontInfo(text->property("font").value<QFont>()).family();
            // Icon glyphs are drawn with the icon font, so that is the only other family allowed.
            // On failure, the message names the text and the family that matched.
            QVERIFY2(family == QStringLiteral("Roboto") || family == QStringLiteral("Material Icons"),
                qPrintable(text->property("text").toString() + QStringLiteral(": ") + family));
        }
    }

    void segmentedButtonKeepsExactlyOneSelected()
    {
        // currentValue is bound to the parent's value, and activated writes the choice back, so
        // selection goes through that loop.
        QQuickItem *root = load(R"(
            Item {
                property string value: "photos"
                property int activations: 0
                RapikoSegmentedButton {
                    objectName: "control"
                    segments: [{ value: "photos", text: "Photos", iconName: "image" },
                               { value: "documents", text: "Documents" },
                               { value: "all", text: "All" }]
                    currentValue: parent.value
                    onActivated: v => { parent.value = v; parent.activations++ }
                }
            })");
        QVERIFY(root);
        auto *control = find(root, QStringLiteral("control"));
        // Adds up the checked flags of the three segments found by their segment_ names. Exactly
        // one selected gives 1.
        const auto checkedCount = [&] {
            int count = 0;
            for (const QString &v :
                { QStringLiteral("photos"), QStringLiteral("documents"), QStringLiteral("all") })
                count += find(control, QStringLiteral("segment_") + v)->property("checked").toBool();
            return count;
        };
        QCOMPARE(checkedCount(), 1);

        click(find(control, QStringLiteral("segment_documents")));
        QCOMPARE(root->property("value").toString(), QStringLiteral("documents"));
        QVERIFY(find(control, QStringLiteral("segment_documents"))->property("checked").toBool());
        QCOMPARE(checkedCount(), 1);

        // Pressing the selected segment changes nothing.
        click(find(control, QStringLiteral("segment_documents")));
        // activations stays at 1 because clicking the segment already selected emits no activated.
        QCOMPARE(root->property("activations").toInt(), 1);

        // A disabled control ignores the click, so value stays documents.
        control->setEnabled(false);
        click(find(control, QStringLiteral("segment_all")));
        QCOMPARE(root->property("value").toString(), QStringLiteral("documents"));
        // Segments share one width.
        QCOMPARE(find(control, QStringLiteral("segment_all"))->width(),
            find(control, QStringLiteral("segment_documents"))->width());
    }

    void busyButtonShowsSpinnerAndDisabledButtonIgnoresClicks()
    {
        QQuickItem *root = load(R"(
            Item {
                property int clicks: 0
                RapikoFilledButton { objectName: "button"; text: "Save password"; iconName: "lock"
                                     onClicked: parent.clicks++ }
            })");
        QVERIFY(root);
        auto *button = find(root, QStringLiteral("button"));
        // The idle width is kept so that showing the spinner can be checked not to resize the
        // button.
        const qreal idleWidth = button->width();
        click(button);
        QCOMPARE(root->property("clicks").toInt(), 1);

        // busy and disabled are set separately: the visible spinner tests busy, and the ignored
        // click tests disabled.
        button->setProperty("busy", true);
        button->setEnabled(false);
        QCOMPARE(button->width(), idleWidth);
        QVERIFY(find(button, QStringLiteral("busySpinner"))->isVisible());
        click(button);
        QCOMPARE(root->property("clicks").toInt(), 1);
    }

    void chipDeleteControlAndErrorColours()
    {
        QQuickItem *root = load(R"(
            Item {
                property int deletes: 0
                RapikoChip { objectName: "chip"; text: "report.pdf"; error: true; onDeleteClicked: parent.deletes++ }
            })");
        QVERIFY(root);
        auto *chip = find(root, QStringLiteral("chip"));
        Theme *theme = themeOf(m_view->engine());
        // While error is true the content colour is onErrorContainer. Without it the chip uses
        // onSurfaceVariant and an outline-coloured border.
        QCOMPARE(chip->property("contentColor").value<QColor>(), theme->onErrorContainer());
        click(find(chip, QStringLiteral("chipDeleteButton")));
        QCOMPARE(root->property("deletes").toInt(), 1);
        chip->setProperty("error", false);
        QCOMPARE(chip->property("contentColor").value<QColor>(), theme->onSurfaceVariant());
        QCOMPARE(borderColorOf(chip->property("background").value<QQuickItem *>()), theme->outline());
        QList<QQuickItem *> texts;
        collectTexts(chip, texts);
        // The first text item found in the chip is expected to be drawn in labelLarge.
        QCOMPARE(texts.value(0)->property("font").value<QFont>(), theme->labelLarge());
    }

    void dialogClosesOnOutsideClickOnlyWhenAllowed_data()
    {
        QTest::addColumn<bool>("dismissible");
        QTest::newRow("dismissible") << true;
        QTest::newRow("not dismissible") << false;
    }

    void dialogClosesOnOutsideClickOnlyWhenAllowed()
    {
        QFETCH(bool, dismissible);
        QQuickItem *root = load(R"(
            Item {
                RapikoDialog { objectName: "dialog"; title: "Set a new password"; maximumWidth: 440
                    Text { text: "Choose a new password for your account." } }
            })");
        QVERIFY(root);
        auto *dialog = root->findChild<QObject *>(QStringLiteral("dialog"));
        // Set after creation and before open, so one snippet serves both rows.
        dialog->setProperty("dismissOnOutsideClick", dismissible);
        QMetaObject::invokeMethod(dialog, "open");
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(dialog->property("width").toReal(), 440.0);

        // A point near the window's top-left corner, taken to be outside the dialog.
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, QPoint(5, 5));
        // Closing starts on the click itself: a dialog still open now stays open.
        QCOMPARE(dialog->property("opened").toBool(), !dismissible);
        if (dismissible)
            QTRY_VERIFY(!dialog->property("visible").toBool());
    }

    void dialogAndItsFieldsSitOnWholePixels_data()
    {
        QTest::addColumn<QSize>("windowSize");
        // Two window parities, together with the odd maximumWidth of 441 below, exercise the sizes
        // where fractional positions can arise.
        QTest::newRow("even") << QSize(900, 700);
        QTest::newRow("odd") << QSize(901, 701);
    }

    // A half pixel blurs the fields' horizontal borders.
    void dialogAndItsFieldsSitOnWholePixels()
    {
        QFETCH(QSize, windowSize);
        QQuickItem *root = load(R"(
            Item {
                RapikoDialog { objectName: "dialog"; title: "Account settings"; maximumWidth: 441
                    closeButtonVisible: true
                    Text { width: parent.width; text: "Sign in to sync your account settings."
                           font: Theme.bodyMedium; lineHeight: Theme.lineHeight(font)
                           lineHeightMode: Text.FixedHeight }
                    RapikoTextField { objectName: "email"; width: parent.width; label: "Email address"
                                      errorText: "Enter a valid email address." }
                    RapikoTextField { objectName: "password"; width: parent.width; label: "Password" } }
            })",
            windowSize);
        QVERIFY(root);
        auto *dialog = root->findChild<QObject *>(QStringLiteral("dialog"));
        QMetaObject::invokeMethod(dialog, "open");
        QTRY_VERIFY(dialog->property("opened").toBool());
        // Each field's top-left corner, mapped to scene coordinates, must be whole in both x and
        // y. The failure message gives the field's name and position.
        for (const char *name : { "email", "password" }) {
            auto *field = dialog->findChild<QQuickItem *>(QLatin1String(name));
            QVERIFY2(field, name);
            const QPointF topLeft = field->mapToScene(QPointF(0, 0));
            QVERIFY2(isWhole(topLeft.x()) && isWhole(topLeft.y()),
                qPrintable(QStringLiteral("%1 at %2,%3").arg(name).arg(topLeft.x()).arg(topLeft.y())));
        }
    }

    void dialogBodyScrollsWhenTheWindowIsLow()
    {
        // Eight fields cannot fit in a 360 pixel tall window, so the dialog must cap its height
        // and let its body scroll.
        QQuickItem *root = load(R"(
            Item {
                RapikoDialog { objectName: "dialog"; title: "Create your account"; closeButtonVisible: true
                    Repeater { model: 8; RapikoTextField { width: parent.width; label: "Field " + index } } }
            })",
            QSize(700, 360));
        QVERIFY(root);
        auto *dialog = root->findChild<QObject *>(QStringLiteral("dialog"));
        QMetaObject::invokeMethod(dialog, "open");
        QTRY_VERIFY(dialog->property("opened").toBool());
        // The dialog must leave at least 24 pixels above and below it: 360 - 48 = 312 is the most
        // it may be.
        QVERIFY(dialog->property("height").toReal() <= 360 - 2 * 24);
        auto *body = dialog->findChild<QQuickItem *>(QStringLiteral("dialogBody"));
        QVERIFY(body);
        // An interactive body whose content is taller than the body itself shows that the body
        // scrolls.
        QVERIFY(body->property("interactive").toBool());
        QVERIFY(body->property("contentHeight").toReal() > body->height());

        // Its close button rejects the dialog.
        click(dialog->findChild<QQuickItem *>(QStringLiteral("dialogCloseButton")));
        QTRY_VERIFY(!dialog->property("visible").toBool());
    }

    void textFieldShowsValidationMessageAndEnglishContextMenu()
    {
        QQuickItem *root = load(R"(
            Item {
                RapikoTextField { objectName: "field"; width: 300; label: "Alamat email"; text: "a@b" }
            })");
        QVERIFY(root);
        auto *field = find(root, QStringLiteral("field"));
        auto *message = find(field, QStringLiteral("validationMessage"));
        QVERIFY(!message->isVisible());
        const qreal heightWithoutMessage = field->height();
        // Setting errorText shows the validation message, and the field grows to make room for it.
        field->setProperty("errorText", QStringLiteral("Masukkan email yang valid."));
        QVERIFY(message->isVisible());
        QVERIFY(field->height() > heightWithoutMessage);

        // A right click opens the field's own editMenu, whose four entries are then read by
        // objectName.
        click(field, Qt::RightButton);
        auto *menu = field->findChild<QObject *>(QStringLiteral("editMenu"));
        QVERIFY(menu);
        QTRY_VERIFY(menu->property("opened").toBool());
        QStringList texts;
        for (const QString &name : { QStringLiteral("editMenuCut"), QStringLiteral("editMenuCopy"),
                 QStringLiteral("editMenuPaste"), QStringLiteral("editMenuSelectAll") }) {
            auto *item = field->findChild<QObject *>(name);
            QVERIFY2(item, qPrintable(name));
            texts << item->property("text").toString();
        }
        // The entries must be Cut, Copy, Paste and Select All in this order, whatever language the
        // field's label is in.
        QCOMPARE(texts,
            QStringList({ QStringLiteral("Cut"), QStringLiteral("Copy"), QStringLiteral("Paste"),
                QStringLiteral("Select All") }));
    }

    void textAreaGrowsToItsLineLimit()
    {
        QQuickItem *root = load(R"(
            Item {
                RapikoTextArea { objectName: "area"; width: 300; outlined: false; maximumLines: 2 }
            })");
        QVERIFY(root);
        auto *area = find(root, QStringLiteral("area"));
        // With empty text the area has its one-line height.
        const qreal oneLine = area->height();
        area->setProperty("text", QStringLiteral("a\nb"));
        const qreal twoLines = area->height();
        QVERIFY(twoLines > oneLine);
        area->setProperty("text", QStringLiteral("a\nb\nc\nd\ne"));
        // Five lines give the same height as two, because maximumLines caps the growth.
        QCOMPARE(area->height(), twoLines);
    }

    void comboBoxReportsTheChosenValue()
    {
        QQuickItem *root = load(R"(
            Item {
                property string format: "all"
                RapikoComboBox { objectName: "combo"
                    model: [{ value: "all", text: "All formats" }, { value: "jpg", text: "JPG" }]
                    selectedValue: parent.format
                    onChosen: v => parent.format = v }
            })");
        QVERIFY(root);
        auto *combo = find(root, QStringLiteral("combo"));
        // displayText follows selectedValue, which is bound to the parent's format, and shows the
        // matching model entry's text.
        QCOMPARE(combo->property("displayText").toString(), QStringLiteral("All formats"));
        Theme *theme = themeOf(m_view->engine());
        // The closed combo is 56 pixels tall and uses bodyLarge, the same measures its rows are
        // checked against below.
        QCOMPARE(combo->height(), 56.0);
        QCOMPARE(combo->property("font").value<QFont>(), theme->bodyLarge());

        // Material's rows: as tall as the field, in its type, the chosen one in the secondary container.
        click(combo);
        auto *popup = combo->property("popup").value<QObject *>();
        QTRY_VERIFY(popup->property("opened").toBool());
        auto *list = popup->property("contentItem").value<QQuickItem *>();
        auto *chosen = find(list, QStringLiteral("comboEntry_0"));
        auto *other = find(list, QStringLiteral("comboEntry_1"));
        QVERIFY(chosen && other);
        QCOMPARE(chosen->height(), 56.0);
        QCOMPARE(chosen->property("font").value<QFont>(), theme->bodyLarge());
        QCOMPARE(chosen->property("background").value<QQuickItem *>()->property("color").value<QColor>(),
            theme->secondaryContainer());
        // The other row's background is fully transparent, so only the chosen row is filled.
        QCOMPARE(
            other->property("background").value<QQuickItem *>()->property("color").value<QColor>().alpha(),
            0);
        // Escape closes the popup, which must be hidden before the key input below goes to the
        // combo itself.
        QTest::keyClick(m_view.get(), Qt::Key_Escape);
        QTRY_VERIFY(!popup->property("visible").toBool());

        combo->forceActiveFocus();
        // With focus on the combo, Down moves to the next entry and emits chosen at once, so
        // format becomes jpg without the popup opening.
        QTest::keyClick(m_view.get(), Qt::Key_Down);
        QCOMPARE(root->property("format").toString(), QStringLiteral("jpg"));
        QCOMPARE(combo->property("displayText").toString(), QStringLiteral("JPG"));
    }

    void checkBoxToggles()
    {
        QQuickItem *root = load(R"(Item { RapikoCheckBox { objectName: "box" } })");
        QVERIFY(root);
        auto *box = find(root, QStringLiteral("box"));
        // Each click toggles checked: true after the first click, false after the second.
        click(box);
        QVERIFY(box->property("checked").toBool());
        click(box);
        QVERIFY(!box->property("checked").toBool());
    }
};

QTEST_MAIN(TestShellViews)
#include "tst_shellviews.moc"
