#include "core/model/objects/listobjet.h"

#include <QVarLengthArray>

#include "core/model/objects/empreintechaine.h"
#include "core/platform/checked.h"

#include <unordered_set>

TObjet* TListObjet::Items(int AIndex) const
{
    VerifierIndex(AIndex, Count());
    return m_items[static_cast<std::size_t>(AIndex)];
}

void TListObjet::SetItem(int AIndex, TObjet* AO)
{
    VerifierIndex(AIndex, Count());
    m_items[static_cast<std::size_t>(AIndex)] = AO;
    EntreesChangees();
}

void TListObjet::Reserver(int n)
{
    // Below this, a copy of the table costs less than the room would.
    constexpr int GrandeTable = 1024;
    const auto places = static_cast<std::size_t>(std::max(n, 0));
    m_items.reserve(n >= GrandeTable ? places + places / 8 : places);
}

int TListObjet::Add(TObjet* AO)
{
    m_items.push_back(AO);
    EntreeAjoutee(Count() - 1);
    return Count() - 1;
}

void TListObjet::Insert(int AIndex, TObjet* AO)
{
    VerifierIndex(AIndex, Count() + 1);
    m_items.insert(static_cast<std::size_t>(AIndex), AO);
    EntreeAjoutee(AIndex);
}

void TListObjet::Delete(int AIndex)
{
    VerifierIndex(AIndex, Count());
    EntreeRetiree(AIndex);
    m_items.erase(static_cast<std::size_t>(AIndex));
}

void TListObjet::Remplacer(int AIndex, TObjet* AO)
{
    VerifierIndex(AIndex, Count());
    // Told as the entry going and another coming at its place, so that what
    // a list keeps beside its entries follows as for Delete and Insert.
    EntreeRetiree(AIndex);
    m_items[static_cast<std::size_t>(AIndex)] = AO;
    EntreeAjoutee(AIndex);
}

int TListObjet::Remove(const TObjet* AO)
{
    const int i = IndexOf(AO);
    if (i >= 0)
        Delete(i);
    return i;
}

int TListObjet::IndexOf(const TObjet* AO) const
{
    const auto it = std::find(m_items.begin(), m_items.end(), AO);
    return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}

void TListObjet::Exchange(int AIndex1, int AIndex2)
{
    VerifierIndex(AIndex1, Count());
    VerifierIndex(AIndex2, Count());
    std::swap(m_items[static_cast<std::size_t>(AIndex1)], m_items[static_cast<std::size_t>(AIndex2)]);
    EntreesChangees();
}

void TListObjet::Move(int AFrom, int ATo)
{
    VerifierIndex(AFrom, Count());
    VerifierIndex(ATo, Count());
    TObjet* o = m_items[static_cast<std::size_t>(AFrom)];
    m_items.erase(static_cast<std::size_t>(AFrom));
    m_items.insert(static_cast<std::size_t>(ATo), o);
    EntreesChangees();
}

void TListObjet::FreeObjetPointe()
{
    // Emptied first, so that a destructor that looks at this list finds no
    // entry that is already freed.
    TEntreesListe objets;
    objets.swap(m_items);
    EntreesChangees();
    for (TObjet* o : objets)
        delete o;
}

void TListObjet::FreeDelete(int AIndice)
{
    VerifierIndex(AIndice, Count());
    TObjet* o = m_items[static_cast<std::size_t>(AIndice)];
    EntreeRetiree(AIndice);
    m_items.erase(static_cast<std::size_t>(AIndice));
    delete o;
}

void TListObjet::FreeDelete(TObjet* AO)
{
    // The object is one to free, so alive: a list that keeps its objects by
    // sheet finds it among its sheet's, without a walk from the first entry.
    const int i = AO ? IndexObjet(*AO) : IndexOf(AO);
    if (i >= 0)
        FreeDelete(i);
}

void TListObjet::FreeDeleteLast()
{
    FreeDelete(Count() - 1);
}

void TListObjet::DeleteObjet(const TObjet* AO)
{
    Remove(AO);
}

void TListObjet::Ajouter(const TListObjet& AListSource)
{
    // A copy first: the source may be this list.
    const std::vector<TObjet*> source(AListSource.m_items.begin(), AListSource.m_items.end());
    m_items.reserve(m_items.size() + source.size());
    // One by one within the room made, so that what a list keeps beside its
    // entries follows each.
    for (TObjet* o : source) {
        m_items.push_back(o);
        EntreeAjoutee(Count() - 1);
    }
}

void TListObjet::AjouterSiNouveau(const TListObjet& AListSource)
{
    const std::vector<TObjet*> source(AListSource.m_items.begin(), AListSource.m_items.end());
    std::unordered_set<const TObjet*> presents(m_items.begin(), m_items.end());
    for (TObjet* o : source) {
        if (presents.insert(o).second)
            m_items.push_back(o);
    }
    EntreesChangees();
}

void TListObjet::Enlever(const TListObjet& AListSource)
{
    const std::vector<TObjet*> source(AListSource.m_items.begin(), AListSource.m_items.end());
    for (const TObjet* o : source)
        Remove(o);
}

void TListObjet::Nettoyer(const TListObjet& AListSource)
{
    const std::unordered_set<const TObjet*> gardes(AListSource.m_items.begin(), AListSource.m_items.end());
    for (int i = Count() - 1; i >= 0; --i) {
        if (!gardes.count(m_items[static_cast<std::size_t>(i)]))
            m_items.erase(static_cast<std::size_t>(i));
    }
    EntreesChangees();
}

void TListObjet::AddSiNouveau(TObjet* AO)
{
    if (!IsDansListe(AO))
        Add(AO);
}

void TListObjet::AddSiNonNil(TObjet* AO)
{
    if (AO)
        Add(AO);
}

void TListObjet::InverserOrdre()
{
    std::reverse(m_items.begin(), m_items.end());
    EntreesChangees();
}

std::span<TObjet* const> TListObjet::ObjetsDeFeuille(int) const
{
    return {begin(), end()};
}

bool TListObjet::ChangementsDepuis(std::uint64_t, std::span<const TChangementEntree>&) const
{
    return false;
}

std::uint64_t TListObjet::EmpreinteEntrees() const
{
    TChaineParcourue chaine;
    for (const TObjet* o : m_items)
        chaine.Ajouter(o);
    return chaine.Empreinte();
}

std::uint64_t TListObjet::EmpreinteHorsDe(std::span<const std::int32_t> APlaces) const
{
    using E = TEmpreinteChaine;
    const auto n = static_cast<std::int32_t>(m_items.size());
    const auto valeur = [&](std::int32_t i) {
        return i < 0 ? E::Debut : i >= n ? E::Fin : E::Valeur(m_items[static_cast<std::size_t>(i)]);
    };
    std::uint64_t empreinte = EmpreinteEntrees();
    // Each run of places taken out gives up the links into, through and out
    // of it, and its neighbours are linked instead.
    for (std::size_t k = 0; k < APlaces.size();) {
        const std::int32_t premier = APlaces[k];
        std::int32_t dernier = premier;
        while (k + 1 < APlaces.size() && APlaces[k + 1] == dernier + 1)
            dernier = APlaces[++k];
        ++k;
        for (std::int32_t i = premier; i <= dernier + 1; ++i)
            empreinte -= E::Lien(valeur(i - 1), valeur(i));
        empreinte += E::Lien(valeur(premier - 1), valeur(dernier + 1));
    }
    return empreinte;
}

int TListObjet::IndexSuivant(int AIndex) const
{
    if (AIndex == Count() - 1)
        return 0;
    if (AIndex == Count())
        return 1;
    return AIndex + 1;
}

int TListObjet::IndexPrecedent(int AIndex) const
{
    return AIndex == 0 ? Count() - 1 : AIndex - 1;
}

void TListObjet::Dupliquer(TListObjet& AListCible) const
{
    DupliquerListes({{*this, AListCible}});
}

namespace {

std::unique_ptr<TObjet> Duplicata(const TObjet* AO)
{
    if (!AO)
        return nullptr;
    const TAncetre* a = AO->CommeAncetre();
    if (!a)
        throw EInvalidCast(QStringLiteral("Transtypage incorrect"));
    return std::unique_ptr<TObjet>(a->Dupliquer());
}

} // namespace

void TListObjet::DupliquerListes(std::span<const TDuplication> ADuplications)
{
    QVarLengthArray<TPaireListes, 16> paires;
    for (const TDuplication& d : ADuplications)
        paires.append({&d.Source, &d.Cible});
    DupliquerListes(std::span<const TPaireListes>(paires.constData(), static_cast<std::size_t>(paires.size())));
}

void TListObjet::DupliquerListes(std::span<const TPaireListes> ADuplications)
{
    // The targets are grown first, so that appending cannot fail; the copies
    // go straight to their target, and when one throws, every target is cut
    // back to its former length and the copies it received are freed. A
    // target named twice is grown for all its sources. Only the entries that
    // the sources hold now are copied, even from a source that is also a
    // target (a list copied into itself): appends go to the end, after them.
    QVarLengthArray<std::size_t, 32> tailles;
    QVarLengthArray<std::size_t, 32> sources;
    for (const TPaireListes& d : ADuplications) {
        tailles.append(d.Cible->m_items.size());
        sources.append(d.Source->m_items.size());
    }
    for (const TPaireListes& d : ADuplications) {
        std::size_t ajouts = 0;
        for (const TPaireListes& autre : ADuplications)
            if (autre.Cible == d.Cible)
                ajouts += autre.Source->m_items.size();
        d.Cible->m_items.reserve(d.Cible->m_items.size() + ajouts);
    }
    try {
        for (std::size_t i = 0; i < ADuplications.size(); ++i) {
            const TPaireListes& d = ADuplications[i];
            for (std::size_t k = 0; k < sources[i]; ++k)
                d.Cible->m_items.push_back(Duplicata(d.Source->m_items[k]).release());
        }
    } catch (...) {
        for (std::size_t i = ADuplications.size(); i-- > 0;) {
            TEntreesListe& items = ADuplications[i].Cible->m_items;
            for (std::size_t k = tailles[i]; k < items.size(); ++k)
                delete items[k];
            items.truncate(std::min(items.size(), tailles[i]));
            ADuplications[i].Cible->EntreesChangees();
        }
        throw;
    }
    for (const TPaireListes& d : ADuplications)
        d.Cible->EntreesChangees();
}

void TListObjet::TrierSelonOrdre(int, TTriAlpha)
{
    throw EAbstractError(QStringLiteral("Erreur abstraite: TrierSelonOrdre"));
}

TVisible* TListObjetV::Visible(int AIndex) const
{
    auto* v = dynamic_cast<TVisible*>(Items(AIndex));
    if (!v)
        throw EInvalidCast(QStringLiteral("Transtypage incorrect"));
    return v;
}

void TListObjetV::Assign(const TListObjet& AListSource)
{
    if (&AListSource == this)
        return;
    Clear();
    Ajouter(AListSource);
}

void TListObjetV::Deplacer(TPoint Dep)
{
    for (int i = 0; i < Count(); ++i)
        Visible(i)->Deplacer(Dep);
}

void TListObjetV::Tourner(TPoint Paxe, int Angle)
{
    for (int i = 0; i < Count(); ++i)
        Visible(i)->Tourner(Paxe, Angle);
}

void TListObjetV::Miroir2D(TPoint Paxe, bool Hori)
{
    for (int i = 0; i < Count(); ++i)
        Visible(i)->Miroir2D(Paxe, Hori);
}

void TListObjetV::Agrandir(double Coef, bool Plus, TDirHV AdirHV)
{
    for (int i = 0; i < Count(); ++i)
        Visible(i)->Agrandir(Coef, Plus, AdirHV);
}
