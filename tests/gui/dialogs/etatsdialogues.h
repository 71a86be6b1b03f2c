#pragma once
// What the test of every dialog's kept state shares with the file that adds
// the print dialog to its table (whose header cannot meet the other
// dialogs' in one file): a dialog with what it works on, the documents and
// scratch objects, and one row of the table.

#include "core/foundation/dossiers.h"
#include "core/foundation/journal.h"
#include "core/foundation/options.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/editing/annuler.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/objects/labele.h"
#include "core/model/objects/logo.h"
#include "core/model/objects/texte.h"
#include "core/model/objects/zonetexte.h"
#include "core/model/symbols/symbole.h"
#include "support/environnement.h"

#include "bibliothequetest.h"

#include <QDialog>
#include <QDir>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// A dialog with what it works on: the models go after the dialog.
class Ouverture {
public:
    ~Ouverture() { Fermer(); }
    template <typename T, typename... A>
    T& Tenir(A&&... a)
    {
        auto p = std::make_shared<T>(std::forward<A>(a)...);
        m_tenus.push_back(p);
        return *p;
    }
    void Fermer()
    {
        while (!m_tenus.empty())
            m_tenus.pop_back();
    }

private:
    std::vector<std::shared_ptr<void>> m_tenus;
};

class EtatsDialogues : public TestBibliotheque {
public:
    Environnement env;
    TSchema sch;
    TAnnuler annuler{TAnnuler::NiveauMin};
    TJournal journal;
    // The document window's scratch objects, the same from one opening to the next.
    TTexte texte;
    TLabele label;
    TLogoQV image;
    TZoneTexte zone;

    void SetUp() override
    {
        TestBibliotheque::SetUp();
        env.Fixer("XDG_CONFIG_HOME", dir.Dossier().toUtf8());
        InstallerSymboles();
        InstallerEmpreintes();
        // Three library folders, so that the search boxes of each are the user's.
        DossierCAO.QV_RepSym2 = dir.Chemin(QStringLiteral("bib2/"));
        DossierCAO.QV_RepSym3 = dir.Chemin(QStringLiteral("bib3/"));
        QDir().mkpath(DossierCAO.QV_RepSym2);
        QDir().mkpath(DossierCAO.QV_RepSym3);
        DossierCAO.QV_RepMod = dir.Dossier() + QLatin1Char('/');
        for (int i = 0; i < 3; ++i)
            sch.ListFo.Add(new TFolio(QStringLiteral("F%1").arg(i + 1), QStringLiteral("0%1").arg(i + 1), i, 2));
        for (int i = 0; i < 3; ++i) {
            auto* s = new TSymbole;
            s->SetFolio(i);
            sch.ListS.Add(s);
        }
    }
    std::function<std::unique_ptr<TEtapeEdition>(const QString&)> Sauver()
    {
        return [this](const QString& op) { return std::make_unique<TEtapeEdition>(sch, annuler, op, [] {}); };
    }
    // The one file of every dialog here: the program's own place for it.
    QString Etats() const { return CheminFichierIni(4); }
};

struct CasDialogue {
    const char* nom;
    std::function<QDialog*(EtatsDialogues&, Ouverture&)> creer;
    // Controls that show the edited object, the document or the options,
    // loaded after the state: whatever the file holds, they show what a
    // fresh dialog shows.
    QStringList depuisObjet;
    // Controls left without a name on purpose, so that the file never holds
    // them: lists of the document's objects, a size or colour of their own.
    std::function<QList<QWidget*>(QDialog&)> sansNom;
    // Controls that show what other kept choices lead to (a field's value, the
    // gates of the symbol chosen): neither kept nor the fresh dialog's.
    QStringList suivent = {};
};

// The print dialog's row.
CasDialogue CasImpression();
