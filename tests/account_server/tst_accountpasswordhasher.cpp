/*
 * Checks the scrypt password hasher. Hashes use the text form "$scrypt$ln=…,r=…,p=…$salt$hash",
 * with the cost written into every hash, so a hasher at one cost verifies hashes made at another.
 * Most checks use the cheap cost to stay quick. Any text that breaks the form must simply fail to
 * verify.
 */
#include "passwordhasher.h"

#include <QTest>

using namespace accountserver;

namespace {
// The lowest cost the format accepts keeps the test quick; the default cost is checked once.
const ScryptCost quick { 10, 8, 1 };
} // namespace

class AccountPasswordHasherTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultHashHasTheDocumentedForm()
    {
        const PasswordHasher hasher;
        const std::string hash = hasher.hash("s3cret-pass");
        QVERIFY2(hash.rfind("$scrypt$ln=15,r=8,p=1$", 0) == 0, hash.c_str());
        // 16 bytes of salt and 32 of hash, unpadded base64url.
        const std::size_t saltStart = hash.find('$', 8) + 1;
        const std::size_t hashStart = hash.find('$', saltStart) + 1;
        // The gap between the two offsets, less the "$" separator, is the length of the salt text.
        QCOMPARE(hashStart - saltStart - 1, std::size_t { 22 });
        QCOMPARE(hash.size() - hashStart, std::size_t { 43 });
        QVERIFY(hasher.verify("s3cret-pass", hash));
        // A change of case in one letter must fail to verify.
        QVERIFY(!hasher.verify("s3cret-pasS", hash));
    }

    void saltMakesEveryHashDifferent()
    {
        const PasswordHasher hasher(quick);
        const std::string first = hasher.hash("same");
        const std::string second = hasher.hash("same");
        QVERIFY(first != second);
        QVERIFY(hasher.verify("same", first) && hasher.verify("same", second));
    }

    void storedCostIsHonoured()
    {
        // A hash written at another cost still verifies: the cost travels with the hash.
        const std::string cheap = PasswordHasher(quick).hash("pässwörd");
        QVERIFY(PasswordHasher().verify("pässwörd", cheap));
        QVERIFY(!PasswordHasher().verify("passwörd", cheap));
        QVERIFY(!PasswordHasher().verify("", cheap));
    }

    void malformedHashesNeverMatch_data()
    {
        QTest::addColumn<QByteArray>("text");
        // Offset 8 is just past "$scrypt$", so the search finds the "$" that ends the cost fields;
        // one past it is where the salt starts.
        const std::string good = PasswordHasher(quick).hash("pw");
        const std::size_t saltStart = good.find('$', 8) + 1;
        const auto row = [](const char *name, const std::string &text) {
            QTest::newRow(name) << QByteArray::fromStdString(text);
        };
        row("empty", "");
        row("plain password", "pw");
        row("other scheme", "$2a$10$abcdefghijklmnopqrstuu");
        row("missing hash", good.substr(0, good.rfind('$')));
        row("extra field", good + "$x");
        // Real salt and hash are spliced after altered cost fields, so only the cost text is at
        // fault in these rows.
        row("huge cost", "$scrypt$ln=40,r=8,p=1" + good.substr(good.find('$', 8)));
        row("zero r", "$scrypt$ln=10,r=0,p=1" + good.substr(good.find('$', 8)));
        row("cost with junk", "$scrypt$ln=10x,r=8,p=1" + good.substr(good.find('$', 8)));
        // A salt of four characters keeps the real hash, so only the salt length is wrong.
        row("short salt", good.substr(0, saltStart) + "AAAA" + good.substr(good.rfind('$')));
        row("short hash", good.substr(0, good.size() - 4));
        // "*" is not a base64url character.
        row("bad base64", good.substr(0, good.size() - 1) + "*");
    }

    void malformedHashesNeverMatch()
    {
        QFETCH(QByteArray, text);
        QVERIFY(!PasswordHasher(quick).verify("pw", text.toStdString()));
    }
};

QTEST_APPLESS_MAIN(AccountPasswordHasherTest)
#include "tst_accountpasswordhasher.moc"
