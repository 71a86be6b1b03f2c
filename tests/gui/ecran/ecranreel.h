#pragma once
// Why the tests of the program's real display have none, empty when they do
// (set by their main before any test runs).

#include <QString>

const QString& EcranReelAbsent();
