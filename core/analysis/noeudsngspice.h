#pragma once
// The node names of a circuit that ngspice reads. ngspice takes its input as
// UTF-8 and stops at the first byte that is not ("UTF-8 syntax error"),
// which a label such as "Entrée" is in the circuit's code page; and even in
// UTF-8 its "print v(Entrée)" finds nothing; and a name it reads in v() may
// read otherwise in vm() ("vm(OUT-A)" is a difference). A circuit meant for
// ngspice therefore names such a node otherwise: ASCII letters and digits,
// "_", "#" and ":" (NoeudGardeNgspice), each other character becoming its
// letter without accent ("é" -> "e") or "_"; the name is made unique with
// "_" and a number. A name every form reads stays as it is. The cards of
// the document that name nodes (".print", ".plot", ".probe", ".save",
// ".meas", ".four", ".ic", ".nodeset", and a ".control" block's "print",
// "plot", "save", "meas") then name the new names, so that their results
// are not lost.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>
#include <vector>

// Whether the program named AProgramme (a path or a file name) is ngspice.
bool EstProgrammeNgspice(const QString& AProgramme);

// Whether every form that names a node (an element line, v(), vm(), vp(),
// vr(), vdb(), vg()) reads ANom as that node: ASCII letters, digits, "_",
// "#" and ":", not ":" first, digits only as a number without a leading zero
// ("12", not "1a" or "007"), and neither "time" nor "frequency".
bool NoeudGardeNgspice(QStringView ANom);

// ANom with every character ngspice does not read in a node name replaced,
// as TNoeudsNgspice names it before making it unique.
QString FormeNoeudNgspice(QStringView ANom);

struct TNoeudRenommeNgspice {
    QString Avant;
    QString Apres;
};

class TNoeudsNgspice {
public:
    // Whether a name (in the circuit's case) may be given to a node.
    using Libre = std::function<bool(const QString& ANom)>;

    // ANoeud as the circuit for ngspice names it: ANoeud itself when every
    // form reads it (NoeudGardeNgspice); else, the first time, FormeNoeudNgspice's name, followed by
    // "_" and a number when ALibre refuses it, when it is the ground's
    // ("0", "gnd") or a name given before, in any case; the same name for
    // ANoeud in any case afterwards.
    QString Nom(const QString& ANoeud, const Libre& ALibre);

    // The names changed so far, in the order they were given.
    const std::vector<TNoeudRenommeNgspice>& Renommes() const { return m_renommes; }

    // Where a circuit's lines stand: inside a ".control" block, and whether
    // the statement before was an output request (its "+" lines continue it).
    struct Etat {
        bool Controle = false;
        bool Sortie = false;
    };
    // The circuit line ALigne, when it is an output request whose vectors
    // name a renamed node, with those vectors naming the new names; nothing
    // when the line stays as it is. AEtat follows the lines in order.
    std::optional<QString> Ligne(const QString& ALigne, Etat& AEtat) const;

private:
    // The new names by the old ones', and the names given, case-folded.
    QHash<QString, QString> m_nouveaux;
    QSet<QString> m_donnes;
    std::vector<TNoeudRenommeNgspice> m_renommes;
};

// The journal's line about a renamed node.
QString TexteNoeudRenommeNgspice(const TNoeudRenommeNgspice& ANoeud);
