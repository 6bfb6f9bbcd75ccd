#pragma once
// A simulated NF-e emitter, the outside program that processes the queue: it takes the control rows of
// nfe012 waiting for it (sending state "N") and writes the tax authority's answer back into them, as
// the real emitter does from another process. By default every row is authorised (sending state "X",
// return code 100, "Autorizado o uso da NF-e", a 44-digit access key and the processing moment); the
// numbers asked to be rejected get the rejection code and text instead.

#include "platform/db/Connection.h"

#include <QDateTime>
#include <QSet>

namespace devices {

struct OpcoesEmissorNFe {
    QSet<qint64> rejeitar; // NF-e numbers answered with the rejection
    int codigoRejeicao = 539;
    QString textoRejeicao = QStringLiteral("Rejeição: Duplicidade de NF-e, com diferença na Chave de Acesso");
    QString uf = QStringLiteral("35");
    QString cnpj = QStringLiteral("00000000000191");
    QDateTime agora; // invalid: the current time
};

// The access key of an NF-e: state, year and month, CNPJ, model 55, series, number, emission type 1,
// a code and the modulo-11 check digit.
QString chaveAcessoSimulada(const OpcoesEmissorNFe& o, const QDate& emissao, const QString& serie, qint64 numero);

// Processes every waiting row; gives how many it answered.
int processarFilaNFe(Connection& c, const OpcoesEmissorNFe& o = {});

} // namespace devices
