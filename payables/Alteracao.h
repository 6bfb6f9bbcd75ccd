#pragma once
// The correction of an open payable from the list's alteration panel: the checks of the panel in their
// order and the rewrite of the row, which changes an open, not cancelled row only.

#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <optional>

class Connection;

namespace payables {

// The panel's boxes as the operator left them.
struct DadosAlteracao {
    QString grupo;  // "id - empresa"
    QString filial; // "CodigoFilial - descricao"
    QString empresa, documento, historico;
    Currency valor;
    QDate dataDocumento, vencimento;
    QString setor, subsetor; // "codigo - descricao"
    QString recebida;        // "Sim" or "Não"
    QString conta, subconta; // "00001 NAME"
    QString despesa;         // the expense mark of the chosen sub-account
    QString cheque;          // as typed
    QString contaBancaria;
};

enum class CampoAlteracao { Grupo, Filial, Empresa, Documento, Valor, Vencimento, Setor, ContaBancaria, Conta };

struct RecusaAlteracao {
    QString texto;
    QChar tipo;
    CampoAlteracao campo;
};

// The checks of the panel's "&Alterar"; nothing when the row may be written. exigeDespesa: the
// branch's despesacontasapagar is "S"; contaDebito: the chosen sub-sector's contadebito.
std::optional<RecusaAlteracao> validarAlteracao(const DadosAlteracao& d, bool exigeDespesa, const QString& contaDebito);

// Rewrites the row of this key while it is open and not cancelled. Returns the refusal text, or
// nothing when the row was written.
std::optional<QString> gravarAlteracao(Connection& c, qint64 codigo, const DadosAlteracao& d);

} // namespace payables
