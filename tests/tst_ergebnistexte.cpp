#include "ergebnistexte.h"

#include <QTest>

#include <clocale>

class TestErgebnistexte : public QObject
{
    Q_OBJECT
private slots:
    void erfolgsquote_data();
    void erfolgsquote();
    void erfolgssatz_data();
    void erfolgssatz();
    void unabhaengigVomCLocale();
};

void TestErgebnistexte::erfolgsquote_data()
{
    QTest::addColumn<int>("richtig");
    QTest::addColumn<QString>("trenner");
    QTest::addColumn<QString>("quote");
    const char *komma[] = {"0,00 %", "8,33 %", "16,67 %", "25,00 %", "33,33 %", "41,67 %", "50,00 %",
                           "58,33 %", "66,67 %", "75,00 %", "83,33 %", "91,67 %", "100,00 %"};
    for (int r = 0; r <= 12; ++r) {
        const QString deutsch = QString::fromLatin1(komma[r]);
        QTest::addRow("%d comma", r) << r << QStringLiteral(",") << deutsch;
        QTest::addRow("%d point", r) << r << QStringLiteral(".") << QString(deutsch).replace(',', '.');
    }
    // A separator of more than one byte, as in Arabic locales; the digits stay ASCII.
    QTest::newRow("7 arabic") << 7 << QStringLiteral("\u066b") << QStringLiteral("58\u066b33 %");
}

void TestErgebnistexte::erfolgsquote()
{
    QFETCH(int, richtig);
    QFETCH(QString, trenner);
    QFETCH(QString, quote);
    QCOMPARE(QString::fromStdString(Erfolgsquote(richtig, trenner.toStdString())), quote);
}

void TestErgebnistexte::erfolgssatz_data()
{
    QTest::addColumn<int>("richtig");
    QTest::addColumn<QString>("satz");
    QTest::newRow("none") << 0 << "Sie haben von 12 Fragen 0 richtig beantwortet!";
    QTest::newRow("seven") << 7 << "Sie haben von 12 Fragen 7 richtig beantwortet!";
    QTest::newRow("all") << 12 << "Sie haben von 12 Fragen 12 richtig beantwortet!";
}

void TestErgebnistexte::erfolgssatz()
{
    QFETCH(int, richtig);
    QFETCH(QString, satz);
    QCOMPARE(QString::fromStdString(Erfolgssatz(richtig)), satz);
}

// A Qt application sets the C locale from the environment; printf-style formatting would then
// already write a comma. The rate must only ever use the separator it is given.
void TestErgebnistexte::unabhaengigVomCLocale()
{
    // The names on Linux, then on Windows.
    const char *locales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "German_Germany.1252", "de-DE"};
    const char *gesetzt = nullptr;
    for (const char *name : locales) {
        if ((gesetzt = std::setlocale(LC_ALL, name)))
            break;
    }
    QVERIFY2(gesetzt, "no German or French C locale installed (tools/install-deps.sh test generates de_DE.UTF-8)");
    const auto quote = Erfolgsquote(7, ".");
    const auto satz = Erfolgssatz(12);
    std::setlocale(LC_ALL, "C");
    QCOMPARE(QString::fromStdString(quote), QStringLiteral("58.33 %"));
    QCOMPARE(QString::fromStdString(satz), QStringLiteral("Sie haben von 12 Fragen 12 richtig beantwortet!"));
}

QTEST_APPLESS_MAIN(TestErgebnistexte)
#include "tst_ergebnistexte.moc"
