#pragma once
// The fuellings read from the pump controller and not yet stored. The controller hands a fuelling out
// once; it is written here (flushed to disk) before anything else, and leaves the file only once its
// row exists. A poll that fails, or a program stopped halfway, loses nothing: the next poll stores
// what is still here, oldest first.

#include "devices/ControladorBombas.h"

#include <QDate>
#include <QString>
#include <vector>

namespace postos {

class Spool {
public:
    // $TOLV_HOME/bombas/leituras.spool (and leituras.log beside it) by default.
    Spool();
    explicit Spool(const QString& arquivo);

    struct Pendente {
        bombas::RegistroAbastecimento r;
        QDate dataLeitura; // the date of the poll that read it
    };

    // Appends and flushes to disk; false when the file could not be written.
    bool acrescentar(const bombas::RegistroAbastecimento& r, const QDate& dataLeitura);
    std::vector<Pendente> pendentes() const;
    // Drops the oldest pending fuelling (stored).
    void removerPrimeiro();
    // A line of the readings log beside the spool.
    void registrar(const QString& texto) const;

    const QString& arquivo() const { return arquivo_; }
    QString arquivoLog() const;

private:
    QString arquivo_;
};

} // namespace postos
