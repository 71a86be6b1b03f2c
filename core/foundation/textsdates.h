#pragma once
// Dates as texts. Date formats are the ones stored in the settings: "d", "dd"
// the day, "ddd", "dddd" its name, "m" to "mmmm" the month (minutes right
// after an hour), "yy", "yyyy" the year, "h", "hh", "n", "nn", "s", "ss", "z",
// "zzz" the time, and quoted text copied as it stands. Names follow the locale.

#include <QDateTime>
#include <QString>

QString FormaterDateHeure(const QString& format, const QDateTime& moment);

// Week-day name + " " + the date in the format + " à " + the time in the locale's format.
QString TexteDateHeure(const QString& formatDate);
QString TexteDateHeure(const QString& formatDate, const QDateTime& moment);
// "Date de création: " + TexteDateHeure.
QString TexteDateCreation(const QString& formatDate);
QString TexteDateCreation(const QString& formatDate, const QDateTime& moment);
// The file's date as "dddd dd mmmm yyyy - hh'h'mm"; false and an empty text when the file is missing.
bool DateFichierLongue(const QString& fichier, QString& texte);
// Day, month and year cut by the separator: -1, 0 or 1 by year, then month,
// then day. Dates that do not split into three integers give 0 and `invalide`.
int ComparerDates(const QString& date1, const QString& date2, QChar separateur, bool& invalide);
