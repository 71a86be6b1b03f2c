#pragma once
// Every thread of the pool that parses, renders and decodes large pictures
// kept busy until freed, so that no such work starts until then: a test sees
// the document as it is before its pictures are ready.

#include "core/model/objects/analysesvg.h"

#include <QSemaphore>
#include <QThreadPool>

class PoolRetenu {
public:
    PoolRetenu()
    {
        QThreadPool* pool = &TAnalyseSvg::Travaux();
        pool->waitForDone();
        m_taches = pool->maxThreadCount();
        for (int i = 0; i < m_taches; ++i)
            pool->start([this] {
                m_partis.release();
                m_liberes.acquire();
            });
        m_partis.acquire(m_taches);
    }
    ~PoolRetenu() { Liberer(); }
    void Liberer()
    {
        m_liberes.release(m_taches);
        m_taches = 0;
    }
    PoolRetenu(const PoolRetenu&) = delete;
    PoolRetenu& operator=(const PoolRetenu&) = delete;

private:
    int m_taches = 0;
    QSemaphore m_partis;
    QSemaphore m_liberes;
};
