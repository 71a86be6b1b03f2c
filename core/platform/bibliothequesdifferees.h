#pragma once
// Libraries that only a few commands need (mail and downloads, archives,
// spreadsheets, the PDF finishing) are loaded when one of those commands
// first runs rather than when the program starts: mapping and relocating
// them, and the dozens they pull in, cost every start a sizeable share of its
// time for work most sessions never ask for.

#include <QFunctionPointer>
#include <QString>

#include <memory>

class TBibliothequeDifferee {
public:
    // AFichier: a library's name as the system's loader finds it
    // ("libzip.so.4"), or the full path of one of our own modules.
    explicit TBibliothequeDifferee(QString AFichier);
    ~TBibliothequeDifferee();
    TBibliothequeDifferee(const TBibliothequeDifferee&) = delete;
    TBibliothequeDifferee& operator=(const TBibliothequeDifferee&) = delete;

    // Loads the library. False with the reason, in French, in AErreur.
    bool Charger(QString* AErreur);

    // The function ANom of the loaded library, in AFonction; false with the
    // reason when the library has no such function (another version).
    template <class F>
    bool Resoudre(F& AFonction, const char* ANom, QString* AErreur)
    {
        const QFunctionPointer f = Adresse(ANom, AErreur);
        AFonction = reinterpret_cast<F>(f);
        return f != nullptr;
    }

private:
    QFunctionPointer Adresse(const char* ANom, QString* AErreur);

    struct Donnees;
    std::unique_ptr<Donnees> d;
};

// The full path of the module ANom ("libqvpdf.so") of this program: beside
// the installed program, or in the build tree for a program run from it.
// Empty when neither holds it.
QString FichierModuleProgramme(const QString& ANom);

// The API table Api of the library AFichier, loaded once for the whole
// program (any thread) and resolved by AResoudre; null with the reason, in
// French, in AErreur when the library or one of its functions is missing.
template <class Api>
const Api* ChargerApiUneFois(const QString& AFichier, bool (*AResoudre)(TBibliothequeDifferee&, Api&, QString*),
                             QString* AErreur)
{
    struct Chargement {
        TBibliothequeDifferee Bibliotheque;
        Api Table{};
        QString Erreur;
        bool Pret = false;
    };
    static const std::unique_ptr<Chargement> chargement = [&] {
        std::unique_ptr<Chargement> c(new Chargement{TBibliothequeDifferee(AFichier), {}, {}, false});
        c->Pret = c->Bibliotheque.Charger(&c->Erreur) && AResoudre(c->Bibliotheque, c->Table, &c->Erreur);
        return c;
    }();
    if (!chargement->Pret) {
        if (AErreur)
            *AErreur = chargement->Erreur;
        return nullptr;
    }
    return &chargement->Table;
}
