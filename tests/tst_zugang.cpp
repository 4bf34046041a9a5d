// The quiz without a mouse, and what a screen reader is told.

#include "quizfenster.h"
#include "skriptzufall.h"

#include <QAccessible>
#include <QLabel>

using namespace quizfenster;

class TestZugang : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        vorbereiten();
        schnelleKlicks();
    }
    void ganzerLaufNurMitTastatur();
    void namenUndRollen_data();
    void namenUndRollen();
};

namespace {

// A key as the pupil presses it: it goes to the widget that has the focus in the visible,
// active window (arrow keys among options need the window to be the active one). Returns what
// kept the key from being pressed, or nothing; the caller's QCOMPARE stops the test on it.
QString taste(Qt::Key key, Qt::KeyboardModifiers mod = {})
{
    const auto sichtbar = sichtbareFenster();
    if (sichtbar.size() != 1)
        return QStringLiteral("%1 windows visible instead of one").arg(sichtbar.size());
    QWidget *fenster = sichtbar.first();
    if (!fenster->isActiveWindow() && !QTest::qWaitForWindowActive(fenster))
        return fenster->objectName() + QStringLiteral(" did not become active");
    QWidget *ziel = fenster->focusWidget();
    if (!ziel)
        return QStringLiteral("nothing has the focus in ") + fenster->objectName();
    QTest::keyClick(ziel, key, mod);
    return {};
}

QWidget *fokus()
{
    const auto sichtbar = sichtbareFenster();
    return sichtbar.size() == 1 ? sichtbar.first()->focusWidget() : nullptr;
}

} // namespace

void TestZugang::ganzerLaufNurMitTastatur()
{
    if (!aktivierbar())
        QSKIP("this platform does not let a program activate its windows; arrow keys need an active window");
    Skriptzufall zufall;
    const QList<int> reihenfolge{3, 9, 12, 1, 7, 4, 10, 2, 6, 11, 5, 8};
    for (int n : reihenfolge)
        zufall.dazuFrage(n);
    Fensterverwaltung verwaltung(zufall);
    verwaltung.zeigeStart();
    QCOMPARE(fokus(), verwaltung.start()->SchaltWeiter);
    QCOMPARE(taste(Qt::Key_Space), QString());

    for (int i = 0; i < reihenfolge.size(); ++i) {
        auto *frage = verwaltung.frage(reihenfolge[i]);
        QVERIFY(frage && frage->isVisible());
        QCOMPARE(fokus(), frage->SchaltWeiter);
        // Tab to the options (the prompt takes no focus), arrows to the right one, Space.
        QCOMPARE(taste(Qt::Key_Tab), QString());
        QCOMPARE(fokus(), frage->Antwort[0]);
        const int richtig = katalog::eintrag(frage->nummer()).richtig;
        for (int k = 1; k < richtig; ++k)
            QCOMPARE(taste(Qt::Key_Down), QString());
        QCOMPARE(fokus(), frage->Antwort[richtig - 1]);
        QCOMPARE(taste(Qt::Key_Space), QString());
        QCOMPARE(frage->auswahl(), richtig);
        // Back to the button and press it: Enter on one window, Space on the next.
        QCOMPARE(taste(Qt::Key_Tab, Qt::ShiftModifier), QString());
        QCOMPARE(fokus(), frage->SchaltWeiter);
        QCOMPARE(taste(i % 2 ? Qt::Key_Space : Qt::Key_Return), QString());
    }
    auto *auswertung = verwaltung.auswertung();
    QVERIFY(auswertung && auswertung->isVisible());
    QCOMPARE(auswertung->AusgabeErfolg->text(), QStringLiteral("Sie haben von 12 Fragen 12 richtig beantwortet!"));
    QCOMPARE(fokus(), auswertung->SchaltWeiter);
}

void TestZugang::namenUndRollen_data()
{
    QTest::addColumn<QString>("fenster");
    QTest::addColumn<QString>("titel");
    QTest::addColumn<QString>("beschreibung");
    QTest::addColumn<QStringList>("kinder"); // "role:name", inner ones after their group and " > "
    const QString quote = QStringLiteral("0") + QLocale::system().decimalPoint() + "00 %";
    QTest::newRow("start") << "Form1" << "Grundlagen des Webdesigns" << "Webdesign\nGrundlagen - Theorie"
        << QStringList{"Graphic:Emblem", "StaticText:Grundlagen - Theorie", "StaticText:Webdesign", "Button:Weiter"};
    const QStringList optionen{"Das F\u00e4lschen von Farben", "Das Gl\u00e4tten von Kanten",
                               "Das Verzerren von Grafiken", "Das Einf\u00e4rben von Grafiken"};
    QStringList frage5{"Button:Weiter", "StaticText:Was versteht man unter Anti-Aliasing?", "Grouping:Antworten"};
    for (const QString &option : optionen)
        frage5 << "Grouping:Antworten > RadioButton:" + option;
    QTest::newRow("question 5") << "Frage5" << "Frage 5:" << "Was versteht man unter Anti-Aliasing?" << frage5;
    QTest::newRow("evaluation") << "Auswertung" << "Auswertung:"
        << "Sie haben von 12 Fragen 0 richtig beantwortet!\nErfolgsquote: " + quote
        << QStringList{"Graphic:Emblem", "Button:Ende", "StaticText:Sie haben von 12 Fragen 0 richtig beantwortet!",
                       "StaticText:Erfolgsquote:", "StaticText:" + quote};
}

namespace {

// The screen reader's view of everything below an interface.
void sammle(QAccessibleInterface *zugang, const QString &vorn, QStringList &gesehen)
{
    for (int i = 0; i < zugang->childCount(); ++i) {
        QAccessibleInterface *kind = zugang->child(i);
        const QString rolle = QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(kind->role()));
        const QString eintrag = vorn + rolle + ':' + kind->text(QAccessible::Name);
        gesehen << eintrag;
        if (kind->role() == QAccessible::Graphic)
            QVERIFY2(!kind->text(QAccessible::Description).isEmpty(), qPrintable(eintrag));
        QVERIFY2(kind->parent() == zugang, qPrintable(eintrag + QStringLiteral(" does not know its parent")));
        sammle(kind, eintrag + " > ", gesehen);
        if (QTest::currentTestFailed())
            return;
    }
}

} // namespace

void TestZugang::namenUndRollen()
{
    QFETCH(QString, fenster);
    QFETCH(QString, titel);
    QFETCH(QString, beschreibung);
    QFETCH(QStringList, kinder);
    Skriptzufall zufall;
    Fensterverwaltung verwaltung(zufall);
    QWidget *w = fensterNamens(verwaltung, fenster);
    QAccessibleInterface *zugang = QAccessible::queryAccessibleInterface(w);
    QVERIFY(zugang);
    // A window, named by its title; what it says beyond its focused button is its description.
    QCOMPARE(zugang->role(), QAccessible::Window);
    QCOMPARE(zugang->text(QAccessible::Name), titel);
    QCOMPARE(zugang->text(QAccessible::Description), beschreibung);

    // The rules are painted, not widgets: nothing to announce.
    QStringList gesehen;
    sammle(zugang, QString(), gesehen);
    if (QTest::currentTestFailed())
        return;
    std::sort(gesehen.begin(), gesehen.end());
    std::sort(kinder.begin(), kinder.end());
    QCOMPARE(gesehen, kinder);
}

QTEST_MAIN(TestZugang)
#include "tst_zugang.moc"
