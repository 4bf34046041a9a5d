/*
 * Compares the question catalogue with expected values written out by hand. One test goes through
 * every question number, checking title and right option and that no answer is empty; the other
 * compares selected prompts and answers in full. Qt Test fills each test's rows from the function
 * of the same name ending in _data, so column names and types there must match what QFETCH reads.
 */
#include "katalog.h"

#include <QTest>

class TestKatalog : public QObject
{
    Q_OBJECT
private slots:
    void eintraege_data();
    void eintraege();
    void genaueTexte_data();
    void genaueTexte();
};

void TestKatalog::eintraege_data()
{
    QTest::addColumn<int>("nummer");
    QTest::addColumn<QString>("titel");
    QTest::addColumn<int>("richtig");
    // One entry per question, in order: question 5 reads richtig[4] and expects option 2. A longer
    // catalogue needs more entries here, or the loop reads past the end.
    const int richtig[] = {4, 4, 3, 3, 2, 3, 1, 3, 4, 1, 4, 3};
    for (int n = 1; n <= katalog::AnzahlFragen; ++n) {
        QTest::addRow("Frage %d", n) << n << QStringLiteral("Frage %1:").arg(n) << richtig[n - 1];
    }
}

void TestKatalog::eintraege()
{
    QFETCH(int, nummer);
    QFETCH(QString, titel);
    QFETCH(int, richtig);
    const auto &e = katalog::eintrag(nummer);
    QCOMPARE(QString::fromUtf8(e.titel), titel);
    QCOMPARE(e.richtig, richtig);
    for (const auto &antwort : e.antworten)
        QVERIFY(!antwort.empty());
}

// The texts whose exact bytes are easy to get wrong: trailing blank, umlauts, ß, percent signs.
void TestKatalog::genaueTexte_data()
{
    QTest::addColumn<int>("nummer");
    QTest::addColumn<int>("antwort"); // 0 is the prompt
    QTest::addColumn<QString>("text");
    QTest::newRow("trailing blank") << 1 << 1 << QStringLiteral("Zum Aufteilen von Bildern ");
    QTest::newRow("Qualität") << 2 << 0
        << QStringLiteral("Wodurch wird die Qualit\u00e4t der Typografie am wenigsten beeinflusst?");
    QTest::newRow("Schriftgröße") << 2 << 3 << QStringLiteral("Schriftgr\u00f6\u00dfe");
    QTest::newRow("20%") << 3 << 1 << QStringLiteral("20%");
    QTest::newRow("Fälschen") << 5 << 1 << QStringLiteral("Das F\u00e4lschen von Farben");
    QTest::newRow("false statement") << 7 << 1
        << QStringLiteral("Ein Counter z\u00e4hlt die Anzahl der W\u00f6rter auf einer Webseite");
    QTest::newRow("Weißer Raum") << 8 << 3 << QStringLiteral("Wei\u00dfer Raum unterst\u00fctzt die Lesbarkeit");
    QTest::newRow("grün") << 9 << 4 << QStringLiteral("gr\u00fcn");
    QTest::newRow("ratio") << 12 << 3 << QStringLiteral("5 : 8");
    QTest::newRow("prompt 12") << 12 << 0
        << QStringLiteral("Welches der folgenden Verh\u00e4ltnisse legt am ehesten einen Goldenen Schnitt fest?");
}

void TestKatalog::genaueTexte()
{
    QFETCH(int, nummer);
    QFETCH(int, antwort);
    QFETCH(QString, text);
    const auto &e = katalog::eintrag(nummer);
    // Rows count answers from 1, the array from 0: the row for question 9 with antwort 4 reads
    // antworten[3].
    const auto gespeichert = antwort == 0 ? e.frage : e.antworten[antwort - 1];
    // The stored length is passed along, so a missing trailing blank fails the comparison.
    QCOMPARE(QString::fromUtf8(gespeichert.data(), qsizetype(gespeichert.size())), text);
}

QTEST_APPLESS_MAIN(TestKatalog)
#include "tst_katalog.moc"
