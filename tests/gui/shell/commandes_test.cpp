#include "gui/shell/commandes.h"

#include "gui/docwindow/tools/outilbloc.h"

#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// A document window that records what the commands ask of it.
class FenetreFactice final : public TCibleDocument {
public:
    QStringList appels;
    QSet<int> outils; // the modes it has a tool for
    TMDIState etat;

    bool MenuFichierSauver(bool w) override { return note(QStringLiteral("Sauver %1").arg(w)); }
    bool MenuFichierSauverSous() override { return note(QStringLiteral("SauverSous")); }
    void MenuEditionAnnuler(bool t) override { note(QStringLiteral("Annuler %1").arg(t)); }
    void MenuEffacerVRE() override { note(QStringLiteral("EffacerVRE")); }
    void MenuCreerFichierCIR() override { note(QStringLiteral("CIR")); }
    void MenuTransfertZendral() override { note(QStringLiteral("Zendral")); }
    void MenuVRE() override { note(QStringLiteral("VRE")); }
    void MenuCreerFichierTRA() override { note(QStringLiteral("TRA")); }
    void MenuTransfertPN() override { note(QStringLiteral("TransfertPN")); }
    void MenuCreerFichierCalay() override { note(QStringLiteral("Calay")); }
    void MenuParametreTransfert() override { note(QStringLiteral("Parametres")); }
    void MenuCommandZendral() override { note(QStringLiteral("Commandes")); }
    void AfficherCacherRegle() override { note(QStringLiteral("Regle")); }
    void MenuEffacerSurbrillance() override { note(QStringLiteral("Surbrillance")); }
    void Rafraichir(bool s) override { note(QStringLiteral("Rafraichir %1").arg(s)); }
    void Btn_VuePr() override { note(QStringLiteral("VuePr")); }
    void Btn_VueEntier() override { note(QStringLiteral("VueEntier")); }
    void Btn_VueFeu() override { note(QStringLiteral("VueFeu")); }
    void Btn_Style() override { note(QStringLiteral("Style")); }
    bool BtnSB(int t, bool d, TMode m) override
    {
        return note(QStringLiteral("BtnSB %1 %2 %3").arg(t).arg(d).arg(static_cast<int>(m)));
    }
    bool OutilPresent(TMode m) const override { return outils.contains(m); }
    TMDIState& EtatMDI() override { return etat; }
    void Btn_NewSymbole100() override { note(QStringLiteral("NewSymbole100")); }
    void Btn_Taille(int t) override { note(QStringLiteral("Taille %1").arg(t)); }
    bool ExecuterCommande(int t) override { return note(QStringLiteral("Commande %1").arg(t)); }
    void Btn_NewSymbole135() override { note(QStringLiteral("NewSymbole135")); }
    void Btn_Chercher() override { note(QStringLiteral("Chercher")); }
    void MenuListeC() override { note(QStringLiteral("ListeC")); }
    void MenuGestionnaireDeLien() override { note(QStringLiteral("Liens")); }
    void Btn_Print() override { note(QStringLiteral("Imprimer")); }
    void MenuNumeroterSymbole() override { note(QStringLiteral("NumeroterSymbole")); }
    void MenuNumeroterLabel() override { note(QStringLiteral("NumeroterLabel")); }
    void MenuEditerSymbole() override { note(QStringLiteral("EditerSymbole")); }
    void Btn_ConfigurerImprimante() override { note(QStringLiteral("ConfigurerImprimante")); }
    void MenuEnvoyerMail() override { note(QStringLiteral("Mail")); }

private:
    bool note(const QString& s)
    {
        appels << s;
        return true;
    }
};

TEST(TableCommandes, HandlerAndTagAndNameAreUnique)
{
    QSet<QString> noms;
    QSet<QPair<int, int>> cles;
    for (const TCommande& c : TableCommandes()) {
        EXPECT_FALSE(noms.contains(QString::fromUtf8(c.Nom))) << c.Nom;
        noms.insert(QString::fromUtf8(c.Nom));
        if (c.Gestionnaire != gAutre) {
            EXPECT_FALSE(cles.contains({c.Gestionnaire, c.Tag})) << c.Nom;
            cles.insert({c.Gestionnaire, c.Tag});
        }
        EXPECT_EQ(CommandeSelonNom(QString::fromUtf8(c.Nom)), &c);
    }
    // 901 is two commands of two handlers.
    ASSERT_NE(CommandeSelonTag(gChildMenu, 901), nullptr);
    ASSERT_NE(CommandeSelonTag(gSBClick, 901), nullptr);
    EXPECT_STREQ(CommandeSelonTag(gChildMenu, 901)->Legende, "Cadre repère...");
    EXPECT_STREQ(CommandeSelonTag(gSBClick, 901)->Legende, "Définir et placer un texte");
}

TEST(TableCommandes, DocumentCommandsReachTheirMethod)
{
    struct Cas {
        int tag;
        const char* appel;
    };
    const Cas cas[] = {{3, "Sauver 1"},    {4, "SauverSous"},   {70, "Annuler 1"},     {420, "VRE"},
                       {430, "EffacerVRE"}, {440, "TransfertPN"}, {450, "TRA"}, {455, "Calay"},
                       {460, "CIR"},        {470, "Zendral"},     {410, "Parametres"}, {411, "Commandes"},
                       {341, "ListeC"},     {342, "Liens"},       {11, "ConfigurerImprimante"}, {12, "Imprimer"},
                       {313, "NumeroterSymbole"}, {345, "NumeroterLabel"}, {350, "EditerSymbole"}, {14, "Mail"}};
    for (const Cas& c : cas) {
        FenetreFactice f;
        EXPECT_TRUE(ExecuterChildMenu(c.tag, &f)) << c.tag;
        EXPECT_EQ(f.appels, QStringList{QString::fromUtf8(c.appel)}) << c.tag;
    }
    // Without a document window nothing runs.
    EXPECT_FALSE(ExecuterChildMenu(3, nullptr));
    // The sheet, field, title-block and clipboard commands go to the window by tag.
    for (int tag :
         {61, 62, 63, 64, 311, 314, 335, 510, 511, 512, 513, 514, 515, 516, 801, 802, 803, 901, 10, 344, 950}) {
        FenetreFactice w;
        EXPECT_TRUE(ExecuterChildMenu(tag, &w)) << tag;
        EXPECT_EQ(w.appels, QStringList{QStringLiteral("Commande %1").arg(tag)});
    }
    {
        FenetreFactice w;
        EXPECT_TRUE(ExecuterSBClick(1101, true, &w));
        EXPECT_EQ(w.appels, QStringList{QStringLiteral("Commande 1101")});
    }
    FenetreFactice f;
    EXPECT_FALSE(ExecuterChildMenu(9999, &f));
    EXPECT_TRUE(f.appels.isEmpty());
}

TEST(TableCommandes, ToolButtonsStoreTheirTagThenAct)
{
    struct Cas {
        int tag;
        const char* appel;
    };
    const Cas actions[] = {{89, "Regle"},    {93, "Surbrillance"}, {200, "Rafraichir 0"},
                           {202, "VuePr"},   {203, "VueEntier"},   {206, "VueFeu"},
                           {300, "NewSymbole100"}, {301, "Taille 301"}, {311, "Taille 311"},
                           {312, "Taille 312"}, {908, "Style"}, {340, "NewSymbole135"}, {1103, "Chercher"}};
    for (const Cas& c : actions) {
        FenetreFactice f;
        EXPECT_TRUE(ExecuterSBClick(c.tag, false, &f));
        EXPECT_EQ(f.etat.Tag, c.tag);
        EXPECT_EQ(f.appels, QStringList{QString::fromUtf8(c.appel)}) << c.tag;
    }
    // Every mode button of the table switches the window into its mode, with
    // the button's state, when the window has the tool.
    int modes = 0;
    for (const TCommande& c : TableCommandes()) {
        if (c.Gestionnaire != gSBClick || !c.Prete)
            continue;
        const TMode m = ModeSelonTag(c.Tag);
        if (m == mNul)
            continue;
        ++modes;
        FenetreFactice f;
        f.outils.insert(m);
        EXPECT_TRUE(ExecuterSBClick(c.Tag, true, &f));
        EXPECT_EQ(f.appels, QStringList{QStringLiteral("BtnSB %1 1 %2").arg(c.Tag).arg(static_cast<int>(m))});
        f.appels.clear();
        EXPECT_TRUE(ExecuterSBClick(c.Tag, false, &f));
        EXPECT_EQ(f.appels, QStringList{QStringLiteral("BtnSB %1 0 %2").arg(c.Tag).arg(static_cast<int>(m))});
        // Without the tool the tag is stored and nothing switches.
        FenetreFactice sans;
        EXPECT_FALSE(ExecuterSBClick(c.Tag, true, &sans));
        EXPECT_EQ(sans.etat.Tag, c.Tag);
        EXPECT_TRUE(sans.appels.isEmpty());
    }
    EXPECT_EQ(modes, 31);
    // A tag with no row ends the tool in use.
    FenetreFactice f;
    EXPECT_FALSE(ExecuterSBClick(4242, true, &f));
    EXPECT_EQ(f.appels, QStringList{QStringLiteral("BtnSB -1 1 0")});
    EXPECT_EQ(f.etat.Tag, 4242);
}

TEST(TableCommandes, AlwaysEnabledSet)
{
    const QSet<QString> toujours{"ComFichierNouveau", "ComFichierNouveauVierge", "ComFichierOuvrir", "ComQuitter",
                                 "MO5000", "MO5050", "MO5100", "MO5200", "MO5300", "MO5700", "MO5800",
                                 "MO5900", "MO5950", "MA1200", "MA1300", "MA1400"};
    QSet<QString> trouves;
    for (const TCommande& c : TableCommandes())
        if (CommandeToujoursActive(c))
            trouves.insert(QString::fromUtf8(c.Nom));
    EXPECT_EQ(trouves, toujours);
    // Without a document they are the enabled ones.
    QSet<QString> actives;
    for (const TCommande& c : TableCommandes())
        if (CommandeActive(c, false, nullptr))
            actives.insert(QString::fromUtf8(c.Nom));
    // Every one of them has its work now.
    EXPECT_EQ(actives, toujours);
}

TEST(TableCommandes, EnablingWithADocument)
{
    FenetreFactice f;
    f.outils.insert(mFilNew);
    const auto active = [&f](TGestionnaire g, int tag) { return CommandeActive(*CommandeSelonTag(g, tag), true, &f); };
    EXPECT_TRUE(active(gChildMenu, 3));
    EXPECT_TRUE(active(gChildMenu, 70));
    EXPECT_TRUE(active(gSBClick, 200));
    EXPECT_TRUE(active(gSBClick, 400));
    // The bus has no tool in this window; the paste is not there.
    EXPECT_FALSE(active(gSBClick, 405));
    EXPECT_TRUE(active(gChildMenu, 12));
    EXPECT_TRUE(active(gChildMenu, 11));
    EXPECT_FALSE(active(gChildMenu, 62));
    EXPECT_TRUE(active(gFenetre, 4000));
    // The paste follows a copy.
    CollerBlocActif = true;
    EXPECT_TRUE(active(gChildMenu, 62));
    EXPECT_FALSE(CommandeActive(*CommandeSelonTag(gChildMenu, 62), false, &f));
    CollerBlocActif = false;
}

} // namespace
