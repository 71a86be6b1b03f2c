/*
 * Shows every symbol of the chosen sheets in an editable grid and, on a second page, a grouped
 * text list of the same symbols that can be copied or saved as TXT, RTF, CSV or XLS. Each grid row
 * holds the sheet and name, then the text and a visibility tick for each of five fields, then
 * price and comment. TModeleDlg118 holds the symbol lists, the list options and the grouped
 * records, and converts symbols to rows and back; TDlg118 fills and reads the widgets. The grid is
 * written into the symbols before the list page is shown, before the sheets change, and on OK; a
 * refused price keeps the user on the grid.
 */
#include "gui/dialogs/symbols/symbolgriddialog.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/policesignes.h"
#include "core/foundation/textscontrols.h"
#include "core/foundation/textsdates.h"
#include "core/model/document/schema.h"
#include "core/platform/messages.h"
#include "core/platform/textfile.h"
#include "gui/controls/caogrid.h"
#include "gui/controls/dialogstate.h"
#include "gui/controls/exportgrille.h"
#include "gui/controls/pagecontrol.h"
#include "gui/dialogs/objects/dlgobjet.h"
#include "gui/dialogs/sheets/sheetselectiondialog.h"
#include "gui/dialogs/symbols/symbolmodifydialog.h"
#include "gui/platform/dialoguesauver.h"
#include "gui/platform/textesimple.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColor>
#include <QComboBox>
#include <QDialogButtonBox>

#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

// --- TModeleDlg118 -----------------------------------------------------------

TModeleDlg118::TModeleDlg118(TSchema& ASch) : Sch(ASch) {}

// The index of a title is its grid column, and also the index into TLigne118: 0 is sheet and
// symbol, odd columns 1 to 9 are field texts, even columns 2 to 10 are their ticks, 11 is the
// price and 12 the comment.
QStringList TModeleDlg118::Titres()
{
    return {QStringLiteral("Feuille + Symbole"), QStringLiteral("Nom"),       QStringLiteral("Vi."),
            QStringLiteral("Valeur"),            QStringLiteral("Vi."),       QStringLiteral("Empreinte"),
            QStringLiteral("Vi."),               QStringLiteral("Emp. CMS"),  QStringLiteral("Vi."),
            QStringLiteral("Val. Spice"),        QStringLiteral("Vi."),       QStringLiteral("Prix"),
            QStringLiteral("Commentaire")};
}

void TModeleDlg118::Preparer()
{
    // Sorts the document's own symbol list in place, so the lists built from it afterwards follow
    // that order.
    Sch.ListS.TrierSelonOrdre(1, taAlphaN);
    // The dialog starts on every sheet of the document.
    SetFolio = Sch.ListFo.SetFolioTous();
    Construire();
}

namespace {

// The field (1 to 5) whose text a column of the grid holds, 0 for the others.
int ChampDeColonne118(int AColonne)
{
    // Example: column 1 gives field 1, column 3 gives field 2 and column 9 gives field 5; tick
    // column 2 and price column 11 give 0.
    return AColonne >= 1 && AColonne <= 9 && AColonne % 2 == 1 ? (AColonne + 1) / 2 : 0;
}

} // namespace

void TModeleDlg118::Construire()
{
    // ListS1 is the grid's rows and keeps one-pin symbols; ListS2 applies Ignorer1Broche and feeds
    // the grouping, so the list may count fewer symbols than the grid.
    ConstruireListeGrille(Sch.ListS, SetFolio, false, ListS1);
    ConstruireListeGrille(Sch.ListS, SetFolio, Ignorer1Broche, ListS2);
    RegrouperSymboles(ListS2, Critere, LEnr);
}

TLigne118 TModeleDlg118::Ligne(const TSymbole& S) const
{
    TLigne118 l;
    // The first column reads "F", the sheet number, ": ", the name, then the active gate's text
    // for symbols that have gates.
    l.Texte[0] = QLatin1Char('F') + TexteNumFolio(S.Folio(), 0) + QStringLiteral(": ") + S.Nom() +
                 (S.HasPorte() ? S.TextePorteActive() : QString());
    for (int champ = 1; champ <= 5; ++champ) {
        // Field f goes to text column 2f − 1 and tick column 2f; for example field 3 goes to
        // columns 5 and 6.
        l.Texte[champ * 2 - 1] = S.Champ[champ].Text;
        l.Coche[champ * 2] = S.Champ[champ].Visible;
    }
    l.Texte[11] = TextePrix(S.Divers.Prix);
    l.Texte[12] = S.Divers.Commentaire;
    return l;
}

bool TModeleDlg118::EcrireLignes(const QList<TLigne118>& ALignes, int* ALigneRefusee)
{
    // Only rows that have a symbol in ListS1 are written; extra rows are ignored.
    const int n = std::min(static_cast<int>(ALignes.size()), ListS1.Count());
    std::vector<int> prix(static_cast<std::size_t>(n));
    // Every price is parsed before any symbol is touched, so one bad price leaves all the symbols
    // unchanged.
    for (int i = 0; i < n; ++i) {
        const std::optional<int> p = LirePrixCellule(ALignes[i].Texte[11]);
        if (!p) {
            // The refused index is zero-based within ALignes, which is grid row index + 1.
            if (ALigneRefusee)
                *ALigneRefusee = i;
            AfficherMessage(QStringLiteral("[Prix,%1]: \"%2\" n'est pas un prix valide.\r\r"
                                           "Utiliser le point comme séparateur décimal (12.5).")
                                .arg(ALignes[i].Texte[0], ALignes[i].Texte[11]),
                            mtWarning, mbOK);
            return false;
        }
        prix[static_cast<std::size_t>(i)] = *p;
    }
    for (int i = 0; i < n; ++i) {
        TSymbole* s = ListS1.Symbole(i);
        const TLigne118& l = ALignes[i];
        for (int champ = 1; champ <= 5; ++champ) {
            s->Champ[champ].Text = l.Texte[champ * 2 - 1];
            s->Champ[champ].Visible = l.Coche[champ * 2];
        }
        s->Divers.Prix = prix[static_cast<std::size_t>(i)];
        s->Divers.Commentaire = l.Texte[12];
    }
    return true;
}

QList<TLigneRTF> TModeleDlg118::LignesListe() const
{
    // Eight header lines come before the groups; only the file label, the file name and the sheet
    // line are accented.
    QList<TLigneRTF> l{{QStringLiteral("Qorvela"), false},
                       {QStringLiteral("Liste des symboles"), false},
                       {TexteDateCreation(DossierCAO.FormatDate), false},
                       {QString(), false},
                       {QStringLiteral("Fichier:"), true},
                       {Sch.FileName, true},
                       {QStringLiteral("Feuille: ") + DecrireSetFolio(SetFolio, 0, Sch.ListFo.Count()), true},
                       {QString(), false}};
    // The groups come from LEnr as the last Construire left it, laid out with the tab and
    // letter-separation options.
    for (const QString& t : LignesGroupes(LEnr, UseTab, SeparerLettres))
        l.append({t, false});
    return l;
}

// --- TDlg118 -----------------------------------------------------------------

TDlg118::TDlg118(TModeleDlg118& AModele, QWidget* AParent, const QString& AFichierDialogues)
    : QDialog(AParent), m_modele(AModele),
      m_fichierDialogues(AFichierDialogues.isEmpty() ? CheminFichierIni(4) : AFichierDialogues)
{
    setObjectName(QStringLiteral("Dlg118"));
    // Holds the save-path question as a replaceable function; by default it opens the save dialog
    // over this one.
    DemanderFichier = [this](const QString& p, const QString& f) {
        return DemanderFichierSauver(this, QString(), p, f);
    };
    auto* colonne = new QVBoxLayout(this);
    CreerArbreEtPages(this, *colonne, 110, TV, PageControl);

    ST = new TCAOGrid;
    ST->setObjectName(QStringLiteral("ST"));
    QFont f(QStringLiteral("Arial orva-tek"));
    f.setPointSize(9);
    ST->setFont(f);
    // Both viewports are filtered for the row-header hint and click; mouse tracking makes moves
    // arrive with no button pressed.
    ST->viewport()->installEventFilter(this);
    ST->viewport()->setMouseTracking(true);
    ST->verticalHeader()->viewport()->installEventFilter(this);
    ST->verticalHeader()->viewport()->setMouseTracking(true);
    PageControl->addTab(ST, QStringLiteral("Edition"));

    auto* pL = new QWidget;
    auto* g = new QGridLayout(pL);
    RE = new QTextEdit(pL);
    RE->setObjectName(QStringLiteral("RE"));
    RE->setReadOnly(true);
    CBoRp = new QComboBox(pL);
    CBoRp->setObjectName(QStringLiteral("CBoRp"));
    CBoRp->addItems(CriteresRegroupement());
    CB1 = new QCheckBox(QStringLiteral("Utiliser des tabulations"), pL);
    CB2 = new QCheckBox(QStringLiteral("Séparer les changement de lettres"), pL);
    CB3 = new QCheckBox(QStringLiteral("Ignorer les symboles à 1 broche"), pL);
    CBFTexte = new QCheckBox(QStringLiteral("Formater les cellules ( Texte )"), pL);
    CB1->setObjectName(QStringLiteral("CB1"));
    CB2->setObjectName(QStringLiteral("CB2"));
    CB3->setObjectName(QStringLiteral("CB3"));
    CBFTexte->setObjectName(QStringLiteral("CBFTexte"));
    for (QCheckBox* c : {CB1, CB2, CB3})
        c->setChecked(true);
    BtnCopierTout = new QPushButton(QStringLiteral("&Copier tout"), pL);
    BtnCopierSel = new QPushButton(QStringLiteral("&Copier la sélection"), pL);
    BtnTXT = new QPushButton(QStringLiteral("&Sauver ( format TXT )"), pL);
    BtnRTF = new QPushButton(QStringLiteral("&Sauver ( format RTF )"), pL);
    BtnCSV = new QPushButton(QStringLiteral("&Sauver ( format CSV )"), pL);
    BtnXLS = new QPushButton(QStringLiteral("&Sauver ( format XLS )"), pL);
    g->addWidget(RE, 0, 0, 13, 1);
    g->addWidget(new TLibelle(QStringLiteral("Regrouper par"), pL), 0, 1);
    g->addWidget(CBoRp, 1, 1);
    int r = 2;
    // The options and buttons take rows 2 onwards of the right column; r ends one past the last,
    // and that empty row takes the stretch.
    for (QWidget* w : std::initializer_list<QWidget*>{CB1, CB2, CB3, CBFTexte, BtnCopierTout, BtnCopierSel, BtnTXT,
                                                      BtnRTF, BtnCSV, BtnXLS})
        g->addWidget(w, r++, 1);
    g->setColumnStretch(0, 1);
    g->setRowStretch(r, 1);
    PageControl->addTab(pL, QStringLiteral("Liste"));
    PageControl->AvecTreeView(TV);

    auto* barre = new QHBoxLayout;
    SBXLS = new QPushButton(QStringLiteral("Sauver ( XLS )"), this);
    SB4 = new QPushButton(QStringLiteral("Sélectionner les feuilles"), this);
    SB3 = new QPushButton(QStringLiteral("Sélectionner l'empreinte"), this);
    SB1 = new QPushButton(QStringLiteral("Coller"), this);
    SB2 = new QPushButton(QStringLiteral("Copier vers un tableur"), this);
    SBXLS->setObjectName(QStringLiteral("SBXLS"));
    SB1->setObjectName(QStringLiteral("SB1"));
    SB2->setObjectName(QStringLiteral("SB2"));
    SB3->setObjectName(QStringLiteral("SB3"));
    SB4->setObjectName(QStringLiteral("SB4"));
    // The hint floats over the dialog beside the mouse, in no layout: showing
    // it must not make the dialog any wider.
    PanCD = new TLibelle(QStringLiteral("Clic: Copier les attributs"), this);
    PanCD->setObjectName(QStringLiteral("PanCD"));
    PanCD->setFrameShape(QFrame::Box);
    PanCD->setAutoFillBackground(true);
    PanCD->setAttribute(Qt::WA_TransparentForMouseEvents);
    PanCD->adjustSize();
    PanCD->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{SBXLS, SB4, SB3, SB1, SB2})
        barre->addWidget(w);
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    barre->addWidget(boutons);
    colonne->addLayout(barre);
    connect(boutons, &QDialogButtonBox::accepted, this, &TDlg118::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &TDlg118::reject);
    connect(boutons, &QDialogButtonBox::helpRequested, this, [] { AfficherAide(1, QStringLiteral("Dlg118_EditerSymbole")); });

    connect(SBXLS, &QPushButton::clicked, this, [this] {
        TFeuilleExport feuille;
        AjouterFeuilleGrille(feuille, *ST, false);
        // The export folder is remembered only when a file was actually saved.
        const QString f = EnregistrerFeuille(feuille, PropositionExport(m_modele.Sch.FileName, m_initialDirExportXLS), this);
        if (!f.isEmpty())
            m_initialDirExportXLS = QFileInfo(f).absolutePath() + QLatin1Char('/');
    });
    connect(SB2, &QPushButton::clicked, this, [this] {
        QString t;
        for (int r = 0; r < ST->RowCount(); ++r) {
            for (int c = 0; c < ST->ColCount(); ++c)
                t += (r > 0 && ST->GetColonne(c) == ncBool ? (ST->GetBoolCells(c, r) ? QStringLiteral("O") : QStringLiteral("N"))
                                                           : ST->Cells(c, r)) +
                     QLatin1Char('\t');
            t += QLatin1Char('\r');
        }
        QApplication::clipboard()->setText(t);
    });
    connect(SB4, &QPushButton::clicked, this, &TDlg118::SelectionnerFeuilles);
    connect(SB1, &QPushButton::clicked, this, [this] {
        const QString t = QApplication::clipboard()->text();
        // Pastes the whole clipboard text into the current cell; the title row 0 never takes it.
        if (!t.isEmpty() && ST->Row() > 0)
            ST->SetCells(ST->Col(), ST->Row(), t);
    });
    connect(SB3, &QPushButton::clicked, this, [this] {
        const int r = ST->Row();
        QString sortie;
        // Grid row r shows symbol r − 1; the cell changes only when a chooser is set and it
        // returns true.
        if (r > 0 && r <= m_modele.ListS1.Count() && ChoixEmpreinte &&
            ChoixEmpreinte(*m_modele.ListS1.Symbole(r - 1), ST->Cells(ST->Col(), r), sortie))
            ST->SetCells(ST->Col(), r, sortie);
    });
    connect(BtnCopierTout, &QPushButton::clicked, this, [this] {
        QString t;
        for (const TLigneRTF& l : m_modele.LignesListe())
            t += l.Texte + QLatin1Char('\r');
        QApplication::clipboard()->setText(t);
    });
    connect(BtnCopierSel, &QPushButton::clicked, RE, &QTextEdit::copy);
    connect(BtnTXT, &QPushButton::clicked, this, [this] { SauverTexte(false); });
    connect(BtnRTF, &QPushButton::clicked, this, [this] { SauverTexte(true); });
    connect(BtnCSV, &QPushButton::clicked, this, &TDlg118::SauverCSV);
    connect(BtnXLS, &QPushButton::clicked, this, &TDlg118::SauverListeXLS);
    for (QCheckBox* c : {CB1, CB2, CB3})
        connect(c, &QCheckBox::toggled, this, [this] { RemplirListe(); });
    connect(CBoRp, &QComboBox::currentIndexChanged, this, [this] { RemplirListe(); });
    // The grid goes into the symbols before the list is shown; a refusal
    // keeps the grid page, asked before the page control switches at all.
    PageControl->OnChanging = [this](int AActuelle, int ANouvelle) {
        // Only the move from the grid page to the list page is checked; every other move is
        // allowed.
        if (AActuelle != 0 || ANouvelle != 1)
            return true;
        // The flag tells the currentChanged handler that this move already wrote the grid, so it
        // is not written twice.
        m_grilleEcrite = EcrireGrille();
        return m_grilleEcrite;
    };
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int page) {
        // A page set by the program, not through the tree, writes the grid here.
        if (page == 1 && m_pagePrecedente == 0 && !std::exchange(m_grilleEcrite, false) && !EcrireGrille()) {
            PageControl->setCurrentIndex(0);
            return;
        }
        m_pagePrecedente = page;
        if (page == 1) {
            // The list first: it sorts the symbols again, and the grid follows that order.
            RemplirListe();
            RemplirGrille();
        }
        ActiverBoutons();
    });
    connect(ST, &QTableView::clicked, this, [this] { ActiverBoutons(); });

    ChargerDialogue(this, m_fichierDialogues, false);
    ChargerTexteDialogue(this, m_fichierDialogues, QStringLiteral("ExportXLS"), m_initialDirExportXLS, QString());
    m_modele.Preparer();
    RemplirListe();
    RemplirGrille();
    ActiverBoutons();
    resize(900, 560);
}

TDlg118::~TDlg118()
{
    SauverDialogue(this, m_fichierDialogues, false);
    SauverTexteDialogue(this, m_fichierDialogues, QStringLiteral("ExportXLS"), m_initialDirExportXLS);
}

void TDlg118::ActiverBoutons()
{
    const bool grille = PageControl->currentIndex() == 0;
    SBXLS->setEnabled(grille);
    const int col = ST->Col();
    // Columns 5 and 7 hold the footprint and the SMD footprint; paste and the chooser work only
    // there.
    SB1->setEnabled(grille && (col == 5 || col == 7));
    // Without the footprint chooser the button stays disabled.
    SB3->setEnabled(grille && (col == 5 || col == 7) && ChoixEmpreinte != nullptr);
}

void TDlg118::RemplirGrille()
{
    setWindowTitle(TitreSetFolio(QStringLiteral("Editer tous les symboles"), m_modele.SetFolio));
    const QStringList titres = TModeleDlg118::Titres();
    // The tick columns are set before the row count and InitBoolCell, so the new rows get tick
    // cells.
    ST->NombreColonne(NbColonnes118);
    for (int c = 0; c < NbColonnes118; ++c)
        if (TModeleDlg118::ColonneCoche(c))
            ST->SetColonne(c, ncBool);
    // The price column is centred.
    ST->SetColonne(11, ncString_center);
    // One row more than the symbols, for the title row.
    ST->SetRowCount(m_modele.ListS1.Count() + 1);
    ST->InitBoolCell();
    for (int c = 0; c < NbColonnes118; ++c)
        ST->SetCells(c, 0, titres[c]);
    ST->SetColWidths(0, 130);
    for (int c : {2, 4, 6, 8, 10})
        ST->SetColWidths(c, 20);
    ST->SetColWidths(12, 120);
    for (int i = 0; i < m_modele.ListS1.Count(); ++i) {
        const TSymbole& s = *m_modele.ListS1.Symbole(i);
        const TLigne118 l = m_modele.Ligne(s);
        for (int c = 0; c < NbColonnes118; ++c) {
            if (TModeleDlg118::ColonneCoche(c))
                ST->SetBoolCells(c, i + 1, l.Coche[c]);
            else if (const int champ = ChampDeColonne118(c))
                ST->SetCells(c, i + 1, TexteVuChamp(s.Champ[champ]));
            else
                ST->SetCells(c, i + 1, l.Texte[c]);
        }
    }
    // The widths above are the least; names, footprints and titles show whole.
    ST->ElargirAuTexte();
    ST->SetEditable(true);
}

QList<TLigne118> TDlg118::LireGrille() const
{
    QList<TLigne118> lignes;
    for (int r = 1; r < ST->RowCount(); ++r) {
        TLigne118 l;
        // A row past the end of ListS1 has no symbol, and its cells are taken as typed.
        const TSymbole* s = r - 1 < m_modele.ListS1.Count() ? m_modele.ListS1.Symbole(r - 1) : nullptr;
        for (int c = 0; c < NbColonnes118; ++c) {
            if (TModeleDlg118::ColonneCoche(c))
                l.Coche[c] = ST->GetBoolCells(c, r);
            else
                l.Texte[c] = ST->Cells(c, r);
            // A field's cell shows the signs of its special font: left as
            // shown, it gives the field back as stored.
            const int champ = ChampDeColonne118(c);
            if (s && champ && !TModeleDlg118::ColonneCoche(c)) {
                const TChamp& ch = s->Champ[champ];
                // An unchanged cell gives back the stored text exactly; an edited one is converted
                // back through the field's font name.
                l.Texte[c] = l.Texte[c] == TexteVuChamp(ch) ? ch.Text.toString()
                                                           : TexteStockePolice(ch.Police->Nom.toString(), l.Texte[c]);
            }
        }
        lignes.append(l);
    }
    return lignes;
}

bool TDlg118::EcrireGrille()
{
    // Checked before the prices; either refusal returns false, and callers then keep the grid and
    // stay.
    if (!VerifierGrilleCaracteres(*ST))
        return false;
    int refusee = -1;
    if (m_modele.EcrireLignes(LireGrille(), &refusee))
        return true;
    if (refusee >= 0) {
        // Puts the focus on the price cell of the refused row, one below its index because of the
        // title row.
        ST->FocusCell(11, refusee + 1);
        ST->setFocus();
    }
    return false;
}

void TDlg118::RemplirListe()
{
    // Copies the list options from the widgets into the model and rebuilds the records, so every
    // tick or grouping change rebuilds the list.
    m_modele.Critere = CBoRp->currentIndex();
    m_modele.UseTab = CB1->isChecked();
    m_modele.SeparerLettres = CB2->isChecked();
    m_modele.Ignorer1Broche = CB3->isChecked();
    m_modele.Construire();
    RE->clear();
    // Written as texts with their formats, never as a page: the symbols'
    // texts come from the document and from the libraries.
    QTextCursor curseur(RE->document());
    QTextCharFormat normal;
    QTextCharFormat accent;
    accent.setForeground(QColor(0, 0, 255));
    accent.setFontWeight(QFont::Bold);
    for (const TLigneRTF& l : m_modele.LignesListe()) {
        QString t = l.Texte;
        // Tabs become four no-break spaces only in the view; the copied and saved texts come from
        // LignesListe with their tabs kept.
        t.replace(QLatin1Char('\t'), QString(4, QChar::Nbsp));
        curseur.insertText(t, l.Accent ? accent : normal);
        // A line separator rather than a paragraph break, so the whole list stays one paragraph.
        curseur.insertText(QString(QChar::LineSeparator), normal);
    }
}

// The document's path without its extension; a document never saved has a
// name without a folder, and its files go where its Save As would start.
QString TDlg118::NomProposeListe() const
{
    return DossierDuDocument(m_modele.Sch.FileName)
           + QFileInfo(CheminFichierSysteme(m_modele.Sch.FileName)).completeBaseName();
}

void TDlg118::SauverTexte(bool ARtf)
{
    QString f = DemanderFichier(NomProposeListe() + (ARtf ? QStringLiteral(".rtf") : QStringLiteral(".txt")),
                                ARtf ? QStringLiteral("Fichier formaté RTF (*.rtf)") : QStringLiteral("Fichier texte TXT (*.txt)"));
    if (f.isEmpty())
        return;
    const QString ext = ARtf ? QStringLiteral(".rtf") : QStringLiteral(".txt");
    // The extension is added only when the chosen name has none, so "liste.doc" is kept as typed.
    if (QFileInfo(f).suffix().isEmpty())
        f += ext;
    const QList<TLigneRTF> lignes = m_modele.LignesListe();
    QByteArray octets;
    if (ARtf) {
        octets = DocumentRTF(lignes);
    } else {
        QStringList t;
        for (const TLigneRTF& l : lignes)
            t.append(l.Texte);
        // The text file is written as UTF-8, one line per list line.
        octets = EncoderLignes(t, EncodageTexte::Utf8);
    }
    // A write error shows a message with the path and leaves the dialog open.
    if (!EcrireOctetsAtomique(f, octets))
        AfficherMessage(QStringLiteral("Erreur lors de l'écriture du fichier\r") + f, mtWarning, mbOK);
}

void TDlg118::SauverCSV()
{
    QString f = DemanderFichier(NomProposeListe() + QStringLiteral(".csv"),
                                QStringLiteral("Fichier tableur (CSV) CSV (*.csv)"));
    if (f.isEmpty())
        return;
    if (QFileInfo(f).suffix().isEmpty())
        f += QStringLiteral(".csv");
    // The CSV is written straight from the grouped records, not from the text shown on the list
    // page.
    if (!m_modele.LEnr.ExportCSV(f))
        AfficherMessage(QStringLiteral("Erreur lors de l'écriture du fichier\r") + f, mtWarning, mbOK);
}

void TDlg118::SauverListeXLS()
{
    TFeuilleExport feuille;
    QStringList lignes;
    for (int i = 0; i < m_modele.LEnr.Count(); ++i)
        lignes.append(m_modele.LEnr.Enr(i).ExportCVS(QStringLiteral(";")));
    ExporterListeXLS(feuille, lignes, CBFTexte->isChecked());
    const QString f = EnregistrerFeuille(feuille, PropositionExport(m_modele.Sch.FileName, m_initialDirExportXLS), this);
    if (!f.isEmpty())
        m_initialDirExportXLS = QFileInfo(f).absolutePath() + QLatin1Char('/');
}

void TDlg118::SelectionnerFeuilles()
{
    TDlg115 d(m_modele.Sch, this);
    d.Modele().SetFolio = m_modele.SetFolio;
    // Cancelling the sheet choice changes nothing.
    if (ExecuterDialogue(d) != QDialog::Accepted)
        return;
    // The grid is written into the symbols before the rows are rebuilt for the new sheets; a
    // refusal keeps the old sheet set and the grid as typed.
    if (!EcrireGrille())
        return;
    m_modele.SetFolio = d.Modele().SetFolio;
    RemplirListe();
    RemplirGrille();
}

void TDlg118::accept()
{
    // OK closes only once the grid is written.
    if (!EcrireGrille())
        return;
    QDialog::accept();
}

bool TDlg118::SourisTitre(QEvent* AEvent)
{
    const auto* e = static_cast<QMouseEvent*>(AEvent);
    const int section = ST->verticalHeader()->logicalIndexAt(e->position().toPoint());
    // Grid row r (from 1) shows symbol r − 1 of ListS1.
    const int ligne = section < 0 ? -1 : section + ST->FixedRows();
    const bool surSymbole = ligne >= 1 && ligne <= m_modele.ListS1.Count();
    if (AEvent->type() == QEvent::MouseMove) {
        ST->verticalHeader()->viewport()->setCursor(surSymbole ? Qt::PointingHandCursor : Qt::ArrowCursor);
        if (surSymbole) {
            // Below and right of the pointer, kept inside the dialog.
            const QPoint p = ST->verticalHeader()->viewport()->mapTo(this, e->position().toPoint()) + QPoint(16, 16);
            // The clamp keeps the hint inside the dialog; std::max(0, …) keeps the upper bound
            // from falling below 0 when the dialog is narrower or shorter than the hint.
            PanCD->move(std::clamp(p.x(), 0, std::max(0, width() - PanCD->width())),
                        std::clamp(p.y(), 0, std::max(0, height() - PanCD->height())));
            PanCD->raise();
        }
        // Hidden over rows that show no symbol, such as the title row.
        PanCD->setVisible(surSymbole);
        // Moves are always passed on to the header.
        return false;
    }
    // Only a plain left press on a symbol row, with a copy handler set, is taken; any other press
    // passes on.
    if (!surSymbole || !CopierAttributs || e->buttons() != Qt::LeftButton || e->modifiers() != Qt::NoModifier)
        return false;
    // A scratch symbol carries the row as typed.
    std::unique_ptr<TSymbole> source(m_modele.ListS1.Symbole(ligne - 1)->Dupliquer());
    // A separate model writes the row into the duplicate, so the real symbol gets none of the
    // row's edits; the unique_ptr owns the duplicate.
    TModeleDlg118 temporaire(m_modele.Sch);
    temporaire.ListS1.Add(source.get());
    const QList<TLigne118> lignes = LireGrille();
    // A bad price in that row refuses the copy; the list and grid are rebuilt from the symbols
    // only when CopierAttributs returns true.
    if (temporaire.EcrireLignes({lignes.value(ligne - 1)}) && CopierAttributs(*source)) {
        RemplirListe();
        RemplirGrille();
    }
    // The press is consumed even when the copy is refused, so the header never handles it.
    return true;
}

bool TDlg118::eventFilter(QObject* AObjet, QEvent* AEvent)
{
    if (AObjet == ST->verticalHeader()->viewport()) {
        // Header moves and presses go through SourisTitre; a press it consumes stops here.
        if ((AEvent->type() == QEvent::MouseMove || AEvent->type() == QEvent::MouseButtonPress) && SourisTitre(AEvent))
            return true;
        // Leaving the header hides the hint.
        if (AEvent->type() == QEvent::Leave)
            PanCD->hide();
    } else if (AObjet == ST->viewport() && AEvent->type() == QEvent::MouseMove) {
        // The body's cells are not the title column.
        PanCD->hide();
    }
    return QDialog::eventFilter(AObjet, AEvent);
}
