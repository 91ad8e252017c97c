// What clients send that the service reads or shows by hand: timestamps for updated_at, redirect addresses,
// Host names, JSON bodies, settings, and addresses on the outbox page.
#include "hostgate.h"
#include "outboxpage.h"
#include "redirects.h"
#include "serverconfig.h"
#include "timeutil.h"
#include "untrustedjson.h"

#include <QTest>

#include <map>

using namespace accountserver;

// Each data function pairs a raw input with the result the parser or policy must give. Each slot
// of the same name fetches one row at a time and checks it.
class AccountInputsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void timestamps_data()
    {
        QTest::addColumn<QString>("input");
        // An empty stored value marks a row that must be refused, so no accepted input can ever
        // map to an empty string.
        QTest::addColumn<QString>("stored"); // empty: refused
        const auto row = [](const char *input, const char *stored) {
            QTest::newRow(input) << QString::fromUtf8(input) << QString::fromUtf8(stored);
        };
        row("2026-01-05T08:30:00.000Z", "2026-01-05T08:30:00+00:00");
        row("2026-01-05T08:30:00.123Z", "2026-01-05T08:30:00.123+00:00");
        // Seven fraction digits are rounded to six: .1234565 becomes .123457. A zero fraction such
        // as .000 is dropped entirely.
        row("2026-01-05T08:30:00.1234565Z", "2026-01-05T08:30:00.123457+00:00");
        row("2026-01-05 08:30:00", "2026-01-05T08:30:00+00:00");
        row("2026-01-05T08:30", "2026-01-05T08:30:00+00:00");
        row("2026-01-05", "2026-01-05T00:00:00+00:00");
        row("2026-01-05T08:30:00+07:00", "2026-01-05T01:30:00+00:00");
        // The offset -02:30 needs no colon and is added back: 01:30 plus 2:30 gives 04:00 UTC.
        row("2026-01-05T01:30:00-0230", "2026-01-05T04:00:00+00:00");
        // An offset of hours alone is accepted, and shifting by it can cross into the previous
        // day, month and year.
        row("2026-01-01T00:30:00+01", "2025-12-31T23:30:00+00:00");
        row("2024-02-29T12:00:00Z", "2024-02-29T12:00:00+00:00");
        // An instant before 1970 keeps its half second, and trailing zeros of the fraction are
        // trimmed.
        row("1969-12-31T23:59:59.5Z", "1969-12-31T23:59:59.5+00:00");
        row("2025-02-29T12:00:00Z", "");
        row("2026-13-01T00:00:00Z", "");
        row("2026-01-05T24:00:00Z", "");
        row("2026-01-05T08:30:00.Z", "");
        row("2026-01-05T08:30:00Zjunk", "");
        row("05/01/2026", "");
        row("", "");
        // Only instants with four-digit years: an offset or a rounded fraction must not leave them.
        row("0001-01-01T00:00:00Z", "0001-01-01T00:00:00+00:00");
        row("9999-12-31T23:59:59.999999Z", "9999-12-31T23:59:59.999999+00:00");
        row("9999-12-31T22:30:00-01:00", "9999-12-31T23:30:00+00:00");
        row("0000-01-01T00:00:00+01:00", "");
        // An input year of 0000 is refused even when its offset would move the instant into year
        // 0001.
        row("0000-12-31T23:00:00-01:00", "");
        row("0001-01-01T00:00:00+00:01", "");
        row("9999-12-31T23:30:00-01:00", "");
        // Rounding .9999995 up carries the instant into year 10000, so it is refused rather than
        // clamped.
        row("9999-12-31T23:59:59.9999995Z", "");
    }

    void timestamps()
    {
        QFETCH(QString, input);
        QFETCH(QString, stored);
        const auto time = parseTimestamptz(input.toStdString());
        if (stored.isEmpty()) {
            QVERIFY(!time);
            return;
        }
        QVERIFY(time);
        QCOMPARE(QString::fromStdString(formatTimestamptz(*time)), stored);
        // Formatting and then parsing again must give back the same instant.
        QCOMPARE(parseTimestamptz(formatTimestamptz(*time)), time);
    }

    void authTimesAreRfc3339()
    {
        QCOMPARE(formatRfc3339(0), std::string("1970-01-01T00:00:00Z"));
        // The argument counts microseconds since 1970, so the trailing 500000 shows as ".5". Zero
        // shows no fraction at all.
        QCOMPARE(formatRfc3339(1'767'601'964'500'000), std::string("2026-01-05T08:32:44.5Z"));
    }

    void redirectAllowList_data()
    {
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<bool>("allowed");
        const auto row = [](const char *candidate, bool allowed) {
            QTest::newRow(candidate) << QString::fromUtf8(candidate) << allowed;
        };
        row("vuvuzeziro://login-callback/", true);
        row("vuvuzeziro://login-callback/?flow=x#frag", true);
        // Scheme and host match regardless of case, and a query or fragment after the allowed path
        // is accepted.
        row("VUVUZEZIRO://Login-Callback/", true);
        row("vuvuzeziro://login-callback.evil.example/", false);
        // Userinfo before the host and a longer host that merely starts with the allowed one are
        // both refused.
        row("vuvuzeziro://evil@login-callback/", false);
        row("https://login-callback/", false);
        row("vuvuzeziro://other/", false);
        row("vuvuzeziro:login-callback", false);
        row("", false);
        // Control characters anywhere, including CR LF that could start a new header line, make
        // the address fail.
        row("vuvuzeziro://login-callback/\r\nSet-Cookie: a=b", false);
        row("vuvuzeziro://login-callback/\n", false);
        row("vuvuzeziro://login-callback/\t", false);
        row("vuvuzeziro://login-callback/\x7f", false);
    }

    void redirectAllowList()
    {
        QFETCH(QString, candidate);
        QFETCH(bool, allowed);
        QCOMPARE(RedirectPolicy("vuvuzeziro://login-callback/").allows(candidate.toStdString()), allowed);
    }

    void redirectWithNulIsRefused()
    {
        using namespace std::string_literals;
        // The s suffix builds a std::string that keeps the embedded NUL; a plain C string literal
        // would end at it.
        QVERIFY(!RedirectPolicy("vuvuzeziro://login-callback/").allows("vuvuzeziro://login-callback/\0#x"s));
    }

    void loopbackNames_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("loopback");
        for (const char *host :
            { "localhost", "LocalHost", "localhost.", "127.0.0.1", "127.1.2.3", "::1", "[::1]" })
            QTest::newRow(host) << QString::fromUtf8(host) << true;
        // Only full dotted IPv4 loopback forms count: the short "127.1", hex octets, "::" and any
        // name merely containing localhost are refused.
        for (const char *host : { "", "0.0.0.0", "::", "10.0.0.1", "127.0.0.1.rebound.example",
                 "localhost.example", "127.1", "0x7f.0.0.1", "[::2]", "evil-localhost" })
            QTest::newRow(host) << QString::fromUtf8(host) << false;
    }

    void loopbackNames()
    {
        QFETCH(QString, host);
        QFETCH(bool, loopback);
        QCOMPARE(isLoopbackName(host.toStdString()), loopback);
    }

    void untrustedJson_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("parsed");
        // Builds depth opening brackets, the inner text, then depth closing brackets; depth 2 with
        // an empty inner text gives "[[]]".
        const auto nested = [](std::size_t depth, const char *inner = "") {
            return QByteArray(static_cast<int>(depth), '[') + inner
                + QByteArray(static_cast<int>(depth), ']');
        };
        QTest::newRow("object") << QByteArray("{\"a\":[1,{\"b\":\"[[[[\"}]}") << true;
        QTest::newRow("at the depth limit") << nested(maxJsonDepth) << true;
        // Brackets and escaped quotes inside a string do not add depth, so this stays at the
        // limit.
        QTest::newRow("brackets in strings do not nest") << nested(maxJsonDepth, "\"[[[\\\"[[\"") << true;
        QTest::newRow("one level past the limit") << nested(maxJsonDepth + 1) << false;
        QTest::newRow("100000 levels") << nested(100000) << false;
        QTest::newRow("objects past the limit")
            << QByteArray("{\"a\":").repeated(100000) + "1" + QByteArray("}").repeated(100000) << false;
        QTest::newRow("number beyond double") << QByteArray("1e999999") << false;
        QTest::newRow("number beyond double inside") << QByteArray("{\"a\":-1e999999}") << false;
        QTest::newRow("not JSON") << QByteArray("{") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }

    void untrustedJson()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, parsed);
        const auto result = parseUntrustedJson(std::string_view(text.constData(), text.size()));
        QCOMPARE(std::holds_alternative<nlohmann::json>(result), parsed);
        if (const auto *problem = std::get_if<JsonProblem>(&result))
            QVERIFY(!problem->message.empty());
        else
            (void)std::get<nlohmann::json>(result).dump(); // deep values must also copy and dump
    }

    void loopbackSitesIgnorePorts()
    {
        // For a loopback site, a different port still counts as the same site.
        const RedirectPolicy policy("http://localhost:3000/welcome");
        QVERIFY(policy.allows("http://localhost:5173/done"));
        // For any other host the port must match, so 8443 and 9443 differ.
        QVERIFY(!RedirectPolicy("https://example.com:8443/").allows("https://example.com:9443/"));
    }

    void redirectsCarryCodesAndErrors()
    {
        QCOMPARE(redirectWithCode("vuvuzeziro://login-callback/", "c0de"),
            std::string("vuvuzeziro://login-callback/?code=c0de"));
        // Query parameters come out sorted with code among them (a, b, code), and the fragment
        // stays at the end.
        QCOMPARE(redirectWithCode("app://cb/?b=2&a=1#x", "c"), std::string("app://cb/?a=1&b=2&code=c#x"));
        // Status 403 adds error=access_denied, spaces become "+", and the fields go into the
        // fragment.
        QCOMPARE(
            redirectWithError("app://cb/", 403, "otp_expired", "Email link is invalid or has expired", false),
            std::string(
                "app://cb/"
                "#error=access_denied&error_code=otp_expired&error_description=Email+link+is+invalid+or+"
                "has+expired&sb="));
        // With the last argument true, the same fields also go into the query, sorted together
        // with keep=1. Here "&" is percent-encoded, and status 422 adds no error field.
        QCOMPARE(redirectWithError("app://cb/?keep=1", 422, "x", "a&b", true),
            std::string(
                "app://cb/"
                "?error_code=x&error_description=a%26b&keep=1#error_code=x&error_description=a%26b&sb="));
    }

    void settingsComeFromFlagsThenEnvironment()
    {
        // The lookup reads this map by reference, so the later change to it is seen by the last
        // parse.
        std::map<std::string, std::string> environment = { { "RAPIKO_ACCOUNT_PORT", "6000" },
            { "RAPIKO_ACCOUNT_CONFIRM_EMAIL", "off" }, { "HOME", "/home/ana" } };
        const EnvironmentLookup lookup
            = [&environment](const std::string &name) -> std::optional<std::string> {
            const auto it = environment.find(name);
            return it == environment.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        // The flag's port 7000 wins over 6000 from the environment. confirm-email, which has no
        // flag here, takes "off" from the environment, and the data folder is built from HOME.
        ConfigParse parsed = parseServerConfig({ "--port=7000", "--email-interval", "0" }, lookup);
        QVERIFY2(parsed.config, parsed.error.c_str());
        QCOMPARE(parsed.config->port, 7000);
        QCOMPARE(parsed.config->confirmEmail, false);
        QCOMPARE(parsed.config->emailIntervalSeconds, 0);
        QCOMPARE(parsed.config->bind, std::string("127.0.0.1"));
        QCOMPARE(parsed.config->publishableKey, std::string(RAPIKO_SUPABASE_KEY));
        QCOMPARE(parsed.config->dataDir.string(),
            std::string("/home/ana/.local/share/rapiko-file/account-server"));

        // Each list must fail with a message: a port out of range, a value that is not a switch, a
        // short secret, a flag with no value, an unknown flag, and a site address with CR LF.
        for (const std::vector<std::string> &bad :
            std::vector<std::vector<std::string>> { { "--port", "70000" }, { "--confirm-email", "maybe" },
                { "--jwt-secret", "short" }, { "--port" }, { "--colour", "red" },
                { "--site-url", "vuvuzeziro://login-callback/\r\n" } }) {
            parsed = parseServerConfig(bad, lookup);
            QVERIFY(!parsed.config);
            QVERIFY(!parsed.error.empty());
        }
        // A bad value in the environment fails the parse too, even with no flags given.
        environment["RAPIKO_ACCOUNT_EMAIL_INTERVAL"] = "soon";
        QVERIFY(!parseServerConfig({}, lookup).config);
    }

    void outboxPageEscapesWhatUsersTyped()
    {
        OutboxMail mail;
        // The quote and ampersand must show as HTML entities in the page.
        mail.to = "o'brien&co@example.com";
        mail.subject = "Confirm Your Signup";
        mail.link
            = "http://127.0.0.1:54321/auth/v1/verify?token=t&type=signup&redirect_to=app://cb/?x=\"><script>";
        const std::string page = renderOutboxPage({ mail });
        QVERIFY(page.find("o&#39;brien&amp;co@example.com") != std::string::npos);
        QVERIFY(page.find("<script>") == std::string::npos);
        // The link keeps its query, with "&" escaped as "&amp;" inside the href attribute.
        QVERIFY(page.find("href=\"http://127.0.0.1:54321/auth/v1/verify?token=t&amp;type=signup")
            != std::string::npos);
    }
};

QTEST_APPLESS_MAIN(AccountInputsTest)
#include "tst_accountinputs.moc"
