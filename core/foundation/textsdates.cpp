/*
 * Formats dates and times as text in the program's own format language and compares day/month/year
 * texts. FormaterDateHeure reads the format from left to right, counting runs of one letter
 * without regard to case. It writes each run from the date, the time or the locale's names.
 * TexteDateHeure and TexteDateCreation wrap it with a week-day name and the locale's time.
 * DateFichierLongue applies one fixed format to a file's modification time. ComparerDates splits
 * both texts into three integers and compares them from year down to day.
 */
#include "core/foundation/textsdates.h"

#include "core/foundation/records.h"
#include "core/platform/checked.h"

#include <QFileInfo>
#include <QLocale>

namespace {

// Pads to at least two digits with leading zeros: 7 gives "07", 123 stays "123".
QString DeuxChiffres(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// The locale's long time format without the time zone, which the original
// time texts never showed.
QString TexteHeureLocale(const QTime& heure)
{
    // Qt writes the time zone as an unquoted 't'. Every 't' outside quotes is dropped, so
    // "HH:mm:ss t" becomes "HH:mm:ss"; a 't' inside quoted literal text is kept.
    const QString format = QLocale().timeFormat(QLocale::LongFormat);
    QString sansZone;
    bool cite = false;
    for (QChar c : format) {
        if (c == QLatin1Char('\''))
            cite = !cite;
        if (!cite && c == QLatin1Char('t'))
            continue;
        sansZone += c;
    }
    // Trimmed so that the space left before a removed zone marker does not end the text.
    return QLocale().toString(heure, sansZone.trimmed());
}

// True only for exactly three parts that each pass TryStrToInt. The && stops at the first failure,
// so the outputs may be only partly written when it returns false.
bool LireTroisEntiers(const QString& date, QChar separateur, int& jour, int& mois, int& annee)
{
    const QStringList parties = date.split(separateur);
    return parties.size() == 3 && TryStrToInt(parties[0], jour) && TryStrToInt(parties[1], mois)
           && TryStrToInt(parties[2], annee);
}

// Gives -1, 0 or 1 by comparing rather than subtracting, so a - b can never overflow.
int Comparer(int a, int b)
{
    return (a > b) - (a < b);
}

} // namespace

// apresHeure is true only while the previous recognised run was an hour run. It is what turns a
// following "m" run into minutes instead of the month.
QString FormaterDateHeure(const QString& format, const QDateTime& moment)
{
    const QLocale locale;
    const QDate date = moment.date();
    const QTime heure = moment.time();
    QString texte;
    bool apresHeure = false;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format.at(i);
        // A quote opens literal text that runs to the same quote character. With no closing quote,
        // the rest of the format is copied and the loop ends.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype fin = format.indexOf(c, i + 1);
            const qsizetype bout = fin < 0 ? format.size() : fin;
            texte += format.mid(i + 1, bout - i - 1);
            i = bout + 1;
            // The continue skips the apresHeure update, so quoted text does not break the hour
            // context. In "hh'h'mm", the "mm" still reads as minutes.
            continue;
        }
        const QChar lettre = c.toLower();
        // n is the length of the run, counted without regard to case: "DdD" is a run of 3 'd'.
        qsizetype n = 1;
        while (i + n < format.size() && format.at(i + n).toLower() == lettre)
            ++n;
        bool heureLue = false;
        if (lettre == QLatin1Char('d')) {
            // 1 gives the day unpadded, 2 gives it padded, 3 gives the locale's short week-day
            // name, and 4 or more give the long one.
            if (n == 1)
                texte += IntToStr(date.day());
            else if (n == 2)
                texte += DeuxChiffres(date.day());
            else
                texte += locale.dayName(date.dayOfWeek(), n == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
        } else if (lettre == QLatin1Char('m') && apresHeure) {
            // Reached only right after an hour run, or after other text or quotes that follow one:
            // "hh:mm" gives minutes here.
            texte += n == 1 ? IntToStr(heure.minute()) : DeuxChiffres(heure.minute());
        } else if (lettre == QLatin1Char('m')) {
            // Lengths as for the day: "m" gives 3, "mm" gives 03, "mmm" the short month name,
            // "mmmm" the long one.
            if (n == 1)
                texte += IntToStr(date.month());
            else if (n == 2)
                texte += DeuxChiffres(date.month());
            else
                texte += locale.monthName(date.month(), n == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
        } else if (lettre == QLatin1Char('y')) {
            // One or two letters give the last two digits (a year of 2007 gives "07"). Three or
            // more give the full year, so "yyy" acts like "yyyy".
            texte += n <= 2 ? DeuxChiffres(date.year() % 100) : IntToStr(date.year());
        } else if (lettre == QLatin1Char('h')) {
            texte += n == 1 ? IntToStr(heure.hour()) : DeuxChiffres(heure.hour());
            heureLue = true;
        } else if (lettre == QLatin1Char('n')) {
            texte += n == 1 ? IntToStr(heure.minute()) : DeuxChiffres(heure.minute());
        } else if (lettre == QLatin1Char('s')) {
            texte += n == 1 ? IntToStr(heure.second()) : DeuxChiffres(heure.second());
        } else if (lettre == QLatin1Char('z')) {
            // One or two 'z' give the milliseconds unpadded; three or more give exactly three
            // digits, so 5 ms becomes "005".
            texte += n < 3 ? IntToStr(heure.msec()) : QStringLiteral("%1").arg(heure.msec(), 3, 10, QLatin1Char('0'));
        } else {
            // Any other character is copied; it does not end the hour context of a following "mm".
            texte += format.mid(i, n);
            i += n;
            continue;
        }
        // Every recognised run lands here. Only an 'h' run leaves apresHeure set, so in "hh dd mm"
        // the "mm" is the month again.
        apresHeure = heureLue;
        i += n;
    }
    return texte;
}

QString TexteDateHeure(const QString& formatDate)
{
    return TexteDateHeure(formatDate, QDateTime::currentDateTime());
}

QString TexteDateHeure(const QString& formatDate, const QDateTime& moment)
{
    // dayOfWeek is Qt's 1 for Monday to 7 for Sunday and indexes JoursSemaine directly. Only the
    // time part goes through the locale's zone-less format.
    return JoursSemaine[moment.date().dayOfWeek()] + QLatin1Char(' ') + FormaterDateHeure(formatDate, moment)
           + QStringLiteral(" à ") + TexteHeureLocale(moment.time());
}

QString TexteDateCreation(const QString& formatDate)
{
    return TexteDateCreation(formatDate, QDateTime::currentDateTime());
}

QString TexteDateCreation(const QString& formatDate, const QDateTime& moment)
{
    return QStringLiteral("Date de création: ") + TexteDateHeure(formatDate, moment);
}

bool DateFichierLongue(const QString& fichier, QString& texte)
{
    QString chemin = fichier;
    // Backslashes become slashes before QFileInfo sees the path, so a path written with '\' still
    // resolves.
    chemin.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo info(chemin);
    // Rejects empty paths, missing paths and folders; texte is cleared so that the caller never
    // keeps an older value.
    if (chemin.isEmpty() || !info.exists() || !info.isFile()) {
        texte.clear();
        return false;
    }
    // In this format, "mmmm" follows "dd" and is the month name. The last "mm" follows "hh"
    // through the quoted 'h' and is the minutes.
    texte = FormaterDateHeure(QStringLiteral("dddd dd mmmm yyyy - hh'h'mm"), info.lastModified());
    return true;
}

int ComparerDates(const QString& date1, const QString& date2, QChar separateur, bool& invalide)
{
    int j1 = 0, m1 = 0, a1 = 0, j2 = 0, m2 = 0, a2 = 0;
    // Both texts are parsed before any comparison. One bad text makes the result 0 with invalide
    // set, the same value that equal dates give.
    invalide = !LireTroisEntiers(date1, separateur, j1, m1, a1) || !LireTroisEntiers(date2, separateur, j2, m2, a2);
    if (invalide)
        return 0;
    // 3/2/7 against 9/1/7 gives 1: the years tie and month 2 beats month 1, so the days are never
    // compared.
    if (a1 != a2)
        return Comparer(a1, a2);
    if (m1 != m2)
        return Comparer(m1, m2);
    return Comparer(j1, j2);
}
