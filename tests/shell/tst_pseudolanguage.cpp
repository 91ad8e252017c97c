// The real root under a pseudo-language: every text of the catalogue becomes a longer, bracketed form,
// so a text drawn without brackets skipped translation (or is missing from the catalogue), and a longer
// text that is cut, runs into its neighbour or out of its dialog shows where a translation will not fit.
//   RAPIKO_SHOTS=DIR tst_pseudolanguage   also writes a screenshot of every scene to DIR.

#include "appobjects.h"
#include "appstate.h"
#include "fakefolderpicker.h"
#include "homescreen.h"
#include "quickitems.h"
#include "rapikoauthgatestate.h"
#include "signedinclient.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QtQuickTest/quicktest.h>

#include <memory>

using namespace Rapiko;

namespace {

using QuickItems::centreOf;
using QuickItems::find;

// Accented look-alikes, so a pseudo text still reads as its source.
QString accented(const QString &source)
{
    // plain and marked line up character for character: the letter at position k of plain becomes
    // the letter at position k of marked. So "Sign in" turns into "Šîgñ îñ", and characters not in
    // plain pass through.
    static const QString plain = QStringLiteral("aceinorsuyzACEINORSUYZ");
    static const QString marked = QStringLiteral("áçéîñöŕšûýžÁÇÉÎÑÖŔŠÛÝŽ");
    QString text;
    for (qsizetype i = 0; i < source.size(); ++i) {
        const QChar ch = source.at(i);
        // Place markers (%1, %n, %L1) stay as they are.
        if (ch == u'%' && i + 1 < source.size()) {
            text += ch;
            text += source.at(++i);
            if (source.at(i) == u'L' && i + 1 < source.size())
                text += source.at(++i);
            continue;
        }
        const qsizetype at = plain.indexOf(ch);
        text += at >= 0 ? marked.at(at) : ch;
    }
    return text;
}

// The pseudo-language: each text of the real catalogue, accented, 40 % longer and in brackets. A text
// the catalogue lacks gets no brackets, so the test finds it as well as a text that skipped tr().
class PseudoCatalogue : public QTranslator
{
public:
    // The real catalogue is loaded only to learn which texts it holds; its translations are never
    // shown.
    bool load() { return m_real.load(AppState::catalogueFile(false)); }

    // Delegates to the real catalogue, so this translator reports empty only when that catalogue
    // is empty.
    bool isEmpty() const override { return m_real.isEmpty(); }

    QString translate(
        const char *context, const char *source, const char *disambiguation, int n) const override
    {
        // An empty result leaves the text to the next translator or to the source, so a text
        // absent from the catalogue is drawn without brackets.
        if (m_real.translate(context, source, disambiguation, n).isEmpty())
            return QString();
        const QString text = QString::fromUtf8(source);
        // Built from the source text, not its translation, with 2/5 of its length added in tildes,
        // at least one. "Sign in" has 7 characters, gets 7 * 2 / 5 = 2 tildes and becomes "[Šîgñ
        // îñ ~~]".
        return u'[' + accented(text) + u' ' + QString(qMax<qsizetype>(1, text.size() * 2 / 5), u'~') + u']';
    }

private:
    QTranslator m_real;
};

// Fills the file with the given number of 'x' bytes. A failing QVERIFY here returns only from this
// helper, and the test is marked failed.
void writeFile(const QString &path, qsizetype bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(bytes, 'x'));
}

struct DrawnText
{
    QQuickItem *item;
    QString text;
    QRectF box; // what the text covers, in the scene
    QQuickItem *layer; // the popup it is drawn in, or null: a popup covers what lies under it
};

// Walks up from the item itself to the nearest item whose class name starts with the popup item
// prefix, or returns null when there is none.
QQuickItem *popupOf(QQuickItem *item)
{
    for (; item; item = item->parentItem())
        if (QByteArray(item->metaObject()->className()).startsWith("QQuickPopupItem"))
            return item;
    return nullptr;
}

// A prefix match on the object name of the item or of any ancestor, so one prefix such as "chip_"
// covers every item named with it.
bool inside(QQuickItem *item, const QString &ancestorName)
{
    for (; item; item = item->parentItem())
        if (item->objectName().startsWith(ancestorName))
            return true;
    return false;
}

// An item counts as shown only if it and every ancestor are visible with opacity above 0.01, so a
// faded-out parent hides all its texts.
bool shown(QQuickItem *item)
{
    for (; item; item = item->parentItem())
        if (!item->isVisible() || item->opacity() <= 0.01)
            return false;
    return true;
}

void collectTexts(QQuickItem *item, QList<DrawnText> &texts)
{
    // A hidden item is skipped together with its whole subtree.
    if (!shown(item))
        return;
    const QMetaObject *meta = item->metaObject();
    const bool textItem = meta->inherits(&QQuickItem::staticMetaObject)
        && (QByteArray(meta->className()).startsWith("QQuickText")
            || QByteArray(meta->className()).startsWith("QQuickTextInput")
            || QByteArray(meta->className()).startsWith("QQuickTextEdit"));
    if (textItem) {
        const QString text = item->property("text").toString();
        const QFont font = item->property("font").value<QFont>();
        // Blank texts and glyphs drawn in the Material Icons font are left out, because they are
        // not words to translate.
        if (!text.trimmed().isEmpty() && font.family() != QLatin1StringView("Material Icons")) {
            // The box covers the laid-out text, not the whole item: the smaller of content size
            // and item size, with the height at least 1.
            const qreal width = qMin(item->property("contentWidth").toReal(), item->width());
            const qreal height = qMin(item->property("contentHeight").toReal(), qMax(item->height(), 1.0));
            const int align = item->property("horizontalAlignment").toInt();
            // The box is placed by alignment. For content 80 wide in an item 200 wide, centring
            // gives x = (200 - 80) / 2 = 60, right alignment gives 120, and any other alignment
            // gives 0. The vertical position follows the same rule.
            const qreal x = align == Qt::AlignHCenter ? (item->width() - width) / 2
                : align == Qt::AlignRight             ? item->width() - width
                                                      : 0;
            const int valign = item->property("verticalAlignment").toInt();
            const qreal y = valign == Qt::AlignVCenter ? (item->height() - height) / 2
                : valign == Qt::AlignBottom            ? item->height() - height
                                                       : 0;
            // Mapped into scene coordinates, so texts from different items and popups can be
            // compared with each other and with the window.
            texts.append({ item, text, item->mapRectToScene(QRectF(x, y, width, height)), popupOf(item) });
        }
    }
    // Children are visited after their parent, depth first.
    for (QQuickItem *child : item->childItems())
        collectTexts(child, texts);
}

} // namespace

class TestPseudoLanguage : public QObject
{
    Q_OBJECT

private:
    // These members hold one test function's world, and cleanup resets them so the next function
    // starts afresh.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<FakeFolderPicker> m_picker;
    std::unique_ptr<QQuickView> m_view;
    std::unique_ptr<PseudoCatalogue> m_pseudo;
    // Not owned here; cleanup clears it together with the view it was built for.
    AppObjects *m_objects = nullptr;

    QQuickItem *item(const QString &name) const { return find(m_view->rootObject(), name); }

    // Returns false when the root QML fails to load, when the real catalogue cannot be loaded, or
    // when the window is not exposed.
    bool showApp(QSize size, std::unique_ptr<AccountClient> client)
    {
        m_picker = std::make_unique<FakeFolderPicker>();
        PlatformServices services;
        services.folderPicker = m_picker.get();
        m_view = std::make_unique<QQuickView>();
        m_view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_view->setResizeMode(QQuickView::SizeRootObjectToView);
        m_view->resize(size);
        // The client is handed over with release(), so this test no longer owns it.
        m_objects = AppObjects::build(m_view->engine(), services, client.release());
        // Set before setSource, so the root object gets its gate state when it is created.
        m_view->setInitialProperties(
            { { QStringLiteral("gateState"), QVariant::fromValue(m_objects->gateState()) } });
        m_view->setSource(QUrl(QStringLiteral("qrc:/qt/qml/Rapiko/RapikoApp.qml")));
        if (m_view->status() != QQuickView::Ready)
            return false;
        m_view->show();
        // Installed after the app's own catalogue, so it is asked first.
        m_pseudo = std::make_unique<PseudoCatalogue>();
        if (!m_pseudo->load())
            return false;
        QCoreApplication::installTranslator(m_pseudo.get());
        return QTest::qWaitForWindowExposed(m_view.get());
    }

    void click(QQuickItem *target)
    {
        // Waits for pending polish, so the target's geometry is final before its centre is
        // computed and clicked.
        QVERIFY(QQuickTest::qWaitForPolish(m_view.get()));
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, centreOf(target));
    }

    // Every text on screen is translated, whole, and clear of its neighbours. Data (names of files, the
    // folder's path, the e-mail address, the application's name) is drawn as it is.
    void checkScene(const QString &scene)
    {
        QVERIFY(QQuickTest::qWaitForPolish(m_view.get()));
        // A screenshot is written only when RAPIKO_SHOTS names a directory, as
        // pseudo-<scene>-<width>x<height>.png.
        if (const QString dir = qEnvironmentVariable("RAPIKO_SHOTS"); !dir.isEmpty())
            m_view->grabWindow().save(QDir(dir).filePath(
                QStringLiteral("pseudo-%1-%2x%3.png").arg(scene).arg(m_view->width()).arg(m_view->height())));
        QList<DrawnText> texts;
        collectTexts(m_view->contentItem(), texts);
        // A scene that yields no texts at all fails, instead of passing because there was nothing
        // to check.
        QVERIFY2(!texts.isEmpty(), qPrintable(scene));
        const QRectF window(QPointF(), m_view->size());
        QList<DrawnText> ours;
        for (const DrawnText &drawn : std::as_const(texts)) {
            const bool data = drawn.text == AppState::applicationTitle() || inside(drawn.item, "fileList")
                || inside(drawn.item, "folderPath") || inside(drawn.item, "chip_")
                || inside(drawn.item, "accountEmail")
                || inside(drawn.item, "searchField")
                // Made by the sort run's controller, which keeps its texts in pairs for now.
                || inside(drawn.item, "statusLine") || inside(drawn.item, "sortModeControl")
                || inside(drawn.item, "runButton");
            const QString where = scene + u' ' + drawn.text;
            if (!data) {
                // Every text that is not data must carry both brackets, and only these texts go on
                // to the overlap check.
                QVERIFY2(drawn.text.contains(u'[') && drawn.text.contains(u']'),
                    qPrintable(where + QStringLiteral(": not translated")));
                ours.append(drawn);
            }
            // A data text may be elided; any other text must not be cut short.
            QVERIFY2(!drawn.item->property("truncated").toBool() || data,
                qPrintable(where + QStringLiteral(": cut short")));
            // Each box is shrunk by one pixel on every side, so rounding at an edge does not count
            // as overflow.
            QVERIFY2(window.contains(drawn.box.adjusted(1, 1, -1, -1)),
                qPrintable(where + QStringLiteral(": beyond the window")));
            if (drawn.layer)
                QVERIFY2(drawn.layer->mapRectToScene(drawn.layer->boundingRect())
                             .contains(drawn.box.adjusted(1, 1, -1, -1)),
                    qPrintable(where + QStringLiteral(": beyond its dialog")));
        }
        for (qsizetype i = 0; i < ours.size(); ++i)
            for (qsizetype j = i + 1; j < ours.size(); ++j) {
                // Texts in different layers may overlap, since a popup covers what lies beneath
                // it.
                if (ours[i].layer != ours[j].layer)
                    continue;
                const QRectF overlap = ours[i].box.intersected(ours[j].box);
                // An overlap of at most one pixel in either direction is allowed. Each pair is
                // checked once, because j always starts after i.
                QVERIFY2(overlap.width() <= 1 || overlap.height() <= 1,
                    qPrintable(scene + u' ' + ours[i].text + QStringLiteral(" runs into ") + ours[j].text));
            }
    }

    QObject *openPopup(const QString &name) const
    {
        // Null when no popup of that name is open, which the QTRY_VERIFY loops below poll for.
        return QuickItems::openPopups(m_view->rootObject(), name).value(0);
    }

private Q_SLOTS:
    void init()
    {
        // Any warning at all, from QML or elsewhere, fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
        const QDir dir(m_folder->path());
        // Three files of different sizes; signedIn later waits for the folder to list exactly
        // these three.
        writeFile(dir.filePath(QStringLiteral("IMG_0001.jpg")), 2500);
        writeFile(dir.filePath(QStringLiteral("holiday.png")), 10);
        writeFile(dir.filePath(QStringLiteral("report.pdf")), 2048);
    }

    void cleanup()
    {
        // The view is destroyed first, before the picker, the pseudo catalogue and the temporary
        // folder.
        m_view.reset();
        m_objects = nullptr;
        m_pseudo.reset();
        m_picker.reset();
        m_folder.reset();
    }

    void sizes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1100x760") << QSize(1100, 760);
        QTest::newRow("720x520") << QSize(720, 520);
    }

    // Both scene tests run at a large and at a small window size.
    void signedOut_data() { sizes_data(); }
    void signedOut()
    {
        QFETCH(QSize, size);
        QVERIFY(showApp(size, signedOutClient()));
        QTRY_VERIFY(item(QStringLiteral("signInCard"))->isVisible());
        checkScene(QStringLiteral("card"));
        // A failing QVERIFY in checkScene returns only from the helper, so each caller stops here
        // once a check has failed.
        if (QTest::currentTestFailed())
            return;

        click(item(QStringLiteral("signInButton")));
        QObject *dialog = nullptr;
        QTRY_VERIFY((dialog = openPopup(QStringLiteral("accountAuthDialog"))));
        checkScene(QStringLiteral("signin"));
        if (QTest::currentTestFailed())
            return;
        AccountAuthDialogState *state = m_objects->gateState()->authDialog();
        QVERIFY(state);
        for (const auto screen : { AccountAuthDialogState::SignUp, AccountAuthDialogState::ForgotPassword }) {
            // switchScreen is invoked with an int. The scene is named after the screen's enum key,
            // lower-cased.
            QVERIFY(QMetaObject::invokeMethod(state, "switchScreen", Q_ARG(int, screen)));
            checkScene(QString::fromLatin1(
                QMetaEnum::fromType<AccountAuthDialogState::AuthScreen>().valueToKey(screen))
                           .toLower());
            if (QTest::currentTestFailed())
                return;
        }
    }

    void signedIn_data() { sizes_data(); }
    void signedIn()
    {
        QFETCH(QSize, size);
        // Kept in a file, so the panel also shows where the session is kept.
        QVERIFY(showApp(size,
            signedInClient(
                QStringLiteral("someone@example.com"), std::make_unique<FileLikeCredentialStore>())));
        QTRY_VERIFY(item(QStringLiteral("welcomeView"))->isVisible());
        checkScene(QStringLiteral("welcome"));
        if (QTest::currentTestFailed())
            return;

        click(item(QStringLiteral("accountButton")));
        QObject *panel = nullptr;
        QTRY_VERIFY((panel = openPopup(QStringLiteral("accountPanel"))));
        checkScene(QStringLiteral("panel"));
        if (QTest::currentTestFailed())
            return;
        // A guarded pointer, because the panel may be deleted once it closes; either way, the
        // panel must stop being visible.
        const QPointer<QObject> closing(panel);
        QMetaObject::invokeMethod(panel, "close");
        QTRY_VERIFY(!closing || !closing->property("visible").toBool());

        // The fake picker is given its answer before the button asks it for a folder.
        m_picker->answerWith(m_folder->path());
        click(item(QStringLiteral("chooseFolderButton")));
        HomeScreen *home = m_objects->home();
        QTRY_VERIFY(home->folder()->isOpen() && home->folder()->files().size() == 3);
        checkScene(QStringLiteral("workspace"));
        if (QTest::currentTestFailed())
            return;

        // Two names are entered, but only one matches a file, so exactly one result is shown.
        home->search()->edit(QStringLiteral("IMG_0001\nmissing.jpg"));
        QTRY_VERIFY(home->search()->hasNames() && home->search()->shownCount() == 1);
        checkScene(QStringLiteral("search"));
        if (QTest::currentTestFailed())
            return;
    }
};

// QTEST_MAIN creates a GUI application, which the views and windows of these tests need.
QTEST_MAIN(TestPseudoLanguage)
#include "tst_pseudolanguage.moc"
