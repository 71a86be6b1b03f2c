#pragma once
// Symbol names are one name whatever their case: "R1" and "r1" name one
// component for the programs a netlist is written for, so the component list
// keeps one of them and the rule check tells of the two spellings. Each
// UTF-16 unit is compared by its case folding, so that the key, the hash and
// the comparison below always agree.

#include <QString>
#include <QStringView>

#include <cstdint>

// The name folded: equal for names that differ only in case.
QString CleNomSansCasse(QStringView ANom);
// A hash of the folded name (FNV-1a): equal for names that differ only in case.
std::uint64_t HashNomSansCasse(QStringView ANom);
bool MemeNomSansCasse(QStringView A, QStringView B);
