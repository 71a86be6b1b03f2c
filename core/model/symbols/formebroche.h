#pragma once
// What a pin is besides where it lies (its number, name, label places, fonts,
// kinds and length), held once for every pin that is the same: the pins of a
// hundred thousand resistors of one library symbol keep two of these, not two
// hundred thousand. A form never changes once made; a pin that changes gets
// another form, so that no other pin sharing the old one changes. The label
// places are relative to the pin's connection point, which the pin keeps, so
// that moving a pin moves that point only and the form stays shared.

#include "core/foundation/records.h"
#include "core/foundation/textecompact.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>

// A pin's data where the pin lies: what a change of the pin works on.
struct TDonneesBroche {
    TexteCompact Num;
    TexteCompact Nom;
    TPoint PosNom;
    TPoint PosNum;
    TPolice PoliceNom;
    TPolice PoliceNum;
    TGenreBroche Genre = TGenreBroche::simpl;
    TSens Sens = TSens::haut;
    TTypeBrocheF TypeF = TTypeBrocheF::entree;
    TTypeBrocheE TypeE = TTypeBrocheE::eNone;
    TTypeBrocheT TypeT = TTypeBrocheT::tNone;
    TTypeBrocheP TypeP = TTypeBrocheP::prNone;
    int Long = 0;
};

// The distance from one point to another, wide enough for any two points.
struct TEcart {
    std::int64_t X = 0;
    std::int64_t Y = 0;

    friend bool operator==(const TEcart&, const TEcart&) = default;
};

// The same data with the label places relative to the connection point.
// The one-byte kinds sit in the padding after each font.
struct TFormeBroche {
    TexteCompact Num;
    TexteCompact Nom;
    TEcart EcartNom;
    TEcart EcartNum;
    [[no_unique_address]] TPolice PoliceNom;
    TGenreBroche Genre = TGenreBroche::simpl;
    TSens Sens = TSens::haut;
    TTypeBrocheF TypeF = TTypeBrocheF::entree;
    [[no_unique_address]] TPolice PoliceNum;
    TTypeBrocheE TypeE = TTypeBrocheE::eNone;
    TTypeBrocheT TypeT = TTypeBrocheT::tNone;
    TTypeBrocheP TypeP = TTypeBrocheP::prNone;
    int Long = 0;

    TFormeBroche() = default;
    // The form of AData for a pin whose connection point is APos.
    TFormeBroche(const TDonneesBroche& AData, TPoint APos);
    // The data of a pin of this form whose connection point is APos; a label
    // place beyond the coordinates raises ERangeError.
    TDonneesBroche Donnees(TPoint APos) const;
    TPoint PosNom(TPoint APos) const;
    TPoint PosNum(TPoint APos) const;

    friend bool operator==(const TFormeBroche&, const TFormeBroche&) = default;
};

// A held form: the one a pin points to, counted by its holders.
class TFormeBrocheTenue {
public:
    explicit TFormeBrocheTenue(TFormeBroche AForme);

    const TFormeBroche Forme;
    const std::size_t Empreinte;

private:
    friend class PFormeBroche;
    mutable std::atomic<std::int64_t> m_tenants{0};
};

// A counted hold on a form: one pointer, so that a pin stays small. Never
// null but after being moved from.
class PFormeBroche {
public:
    PFormeBroche() noexcept = default;
    explicit PFormeBroche(const TFormeBrocheTenue* AForme) noexcept : m_f(AForme) { Prendre(); }
    PFormeBroche(const PFormeBroche& o) noexcept : m_f(o.m_f) { Prendre(); }
    PFormeBroche(PFormeBroche&& o) noexcept : m_f(std::exchange(o.m_f, nullptr)) {}
    ~PFormeBroche() { Lacher(); }
    PFormeBroche& operator=(PFormeBroche o) noexcept
    {
        std::swap(m_f, o.m_f);
        return *this;
    }

    const TFormeBroche& operator*() const noexcept { return m_f->Forme; }
    const TFormeBroche* operator->() const noexcept { return &m_f->Forme; }
    const TFormeBrocheTenue* Tenue() const noexcept { return m_f; }
    explicit operator bool() const noexcept { return m_f != nullptr; }
    // How many hold the form (exact only while no other thread takes or lets go of it).
    std::int64_t Tenants() const noexcept { return m_f ? m_f->m_tenants.load(std::memory_order_acquire) : 0; }

    friend bool operator==(const PFormeBroche& a, const PFormeBroche& b) noexcept { return a.m_f == b.m_f; }

private:
    void Prendre() const noexcept
    {
        if (m_f)
            m_f->m_tenants.fetch_add(1, std::memory_order_relaxed);
    }
    void Lacher() noexcept;

    const TFormeBrocheTenue* m_f = nullptr;
};

// A form equal to AForme, the same object for every caller asking for an
// equal one while one of them still holds it; safe on several threads.
PFormeBroche PartagerFormeBroche(TFormeBroche AForme);
// The form of a new pin, made once.
const PFormeBroche& FormeBrocheInitiale();
// The font a new pin's labels start with: "Arial", 3 mm.
const TPolice& PoliceEtiquetteBroche();
