#pragma once
// The font of a text, and a font held once for every text field that shows
// the same: the eight fields of a hundred thousand resistors of one library
// symbol hold a handful of fonts, not eight hundred thousand.
//
// A held font never changes once made. A field whose font changes gets
// another one (the assignment from a TPolice, or Modifier), so that no other
// field sharing the old one changes with it. The fonts a field may start with
// (the empty one and the default one) are made once and never counted, so
// that making and copying new fields touches no shared counter.

#include "core/foundation/textecompact.h"
#include "core/platform/types.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>

// The font of a text. Heights are in hundredths of a millimetre, angles in degrees.
// The name is a compact text: every field, pin and text of a document holds a
// font, and their names share one copy.
struct TPolice {
    TexteCompact Nom;
    int Haut = 0;
    int Angle = 0;
    TColor Color = 0;
    TFontStyles Style;

    friend bool operator==(const TPolice&, const TPolice&) = default;
};

// A digest of every member of the font.
std::size_t EmpreinteDePolice(const TPolice& APolice);

// A held font, counted by its holders unless it is one of the fonts made once.
class TPoliceTenue {
public:
    TPoliceTenue(TPolice APolice, bool APermanente);

    const TPolice Police;
    const std::size_t Empreinte;
    // Made once for the process and never freed: not counted.
    const bool Permanente;

private:
    friend class PPolice;
    mutable std::atomic<std::int64_t> m_tenants{0};
};

// A counted hold on a font: one pointer, so that a field stays small. Never
// null: a new one and one moved from hold the empty font. It reads as the
// TPolice it holds (->Haut, or passed where a const TPolice& is taken); a
// change goes through an assignment or Modifier.
class PPolice {
public:
    // The empty font (no name, every number 0).
    PPolice() noexcept;
    // The held font equal to APolice.
    PPolice(const TPolice& APolice);
    PPolice(const PPolice& o) noexcept : m_p(o.m_p) { Prendre(); }
    PPolice(PPolice&& o) noexcept : m_p(std::exchange(o.m_p, Vide())) {}
    ~PPolice() { Lacher(); }
    PPolice& operator=(const PPolice& o) noexcept
    {
        PPolice copie(o);
        std::swap(m_p, copie.m_p);
        return *this;
    }
    PPolice& operator=(PPolice&& o) noexcept
    {
        std::swap(m_p, o.m_p);
        return *this;
    }
    PPolice& operator=(const TPolice& APolice) { return *this = PPolice(APolice); }

    const TPolice& operator*() const noexcept { return m_p->Police; }
    const TPolice* operator->() const noexcept { return &m_p->Police; }
    operator const TPolice&() const noexcept { return m_p->Police; }
    const TPoliceTenue* Tenue() const noexcept { return m_p; }
    // How many hold the font; 0 for the fonts made once (exact only while no
    // other thread takes or lets go of it).
    std::int64_t Tenants() const noexcept
    {
        return m_p->Permanente ? 0 : m_p->m_tenants.load(std::memory_order_acquire);
    }

    // The font changed by AModif on a copy, then held as by the assignment.
    template <class F> void Modifier(F&& AModif)
    {
        TPolice p = m_p->Police;
        AModif(p);
        *this = p;
    }

    friend bool operator==(const PPolice& a, const PPolice& b) noexcept
    {
        return a.m_p == b.m_p || a.m_p->Police == b.m_p->Police;
    }
    friend bool operator==(const PPolice& a, const TPolice& b) noexcept { return a.m_p->Police == b; }

    // The font made once that a new text starts with: "Arial", 3 mm.
    static const PPolice& Defaut();

private:
    explicit PPolice(const TPoliceTenue* ATenue) noexcept : m_p(ATenue) { Prendre(); }
    static const TPoliceTenue* Vide() noexcept;
    void Prendre() const noexcept
    {
        if (!m_p->Permanente)
            m_p->m_tenants.fetch_add(1, std::memory_order_relaxed);
    }
    void Lacher() noexcept
    {
        if (!m_p->Permanente && m_p->m_tenants.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete m_p;
    }

    friend class TablePolicesPartagees;
    const TPoliceTenue* m_p;
};
