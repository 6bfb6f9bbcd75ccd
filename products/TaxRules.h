#pragma once
// The tax rules of the product forms as plain functions: which ICMS fields a CST uses (the tax
// assistant), the PIS/COFINS CST choices with their default rates, the checks of the PIS/COFINS
// combination when a product is confirmed, and the codes kept from the combo texts.

#include "platform/db/Currency.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace tributos {

// --- Tax assistant ---

// The ICMS fields of the assistant.
enum CampoIcms : unsigned {
    Origem = 1u << 0,
    Modalidade = 1u << 1,   // base mode
    AliquotaIcms = 1u << 2, // ICMS rate
    Reducao = 1u << 3,      // base reduction
    ModalidadeST = 1u << 4, // ST base mode
    AliquotaST = 1u << 5,   // ICMS-ST rate
    ReducaoST = 1u << 6,    // ICMS-ST reduction
    MargemST = 1u << 7,     // ST added-value margin
    Todos = 0xFFu,
};

// The fields a CST (or CSOSN) enables, by the first two characters of the combo text.
unsigned camposDoCst(const QString& textoCst);

// The 21 entries of the assistant's CST list plus "NN - Sem classificação Fiscal".
const QStringList& listaCstAssistente();
const QStringList& listaOrigens();       // "0 - Nacional" ... (the assistant's three)
const QStringList& listaModalidades();   // base modes
const QStringList& listaModalidadesST(); // ST base modes

struct Icms {
    QString cst = QStringLiteral("00 - Tributada Integralmente");
    QString origem;
    QString modalidade;
    Currency aliquota;
    Currency reducao;
    QString modalidadeST;
    Currency aliquotaST;
    Currency reducaoST;
    Currency margemST;
};

// "&Confirmar" of the assistant: the fields the CST does not use are cleared; an empty origin becomes
// "0 - Nacional".
Icms confirmarAssistente(Icms v);

// --- Codes kept from combo texts ---

// The ICMS CST or CSOSN code of a combo text: the leading code before the blank ("00", "101", "NN").
// A CSOSN keeps its three digits.
QString codigoTributacao(const QString& textoCst);

// --- PIS / COFINS choices ---

// The PIS/COFINS CSTs of outputs ("01|Operação Tributável com Alíquota Básica" ... "99|Outras Operações")
// and of inputs ("50|..." ... "99|..."), as the product forms and the mass adjustment list them.
const QStringList& listaCstPisSaida();
const QStringList& listaCstPisEntrada();

struct EscolhaCst {
    bool recusada = false;
    QString mensagem;                 // refusal (kind 'C')
    QString textoCorrigido;           // text the combo takes on a refusal
    std::optional<Currency> aliquota; // new rate of the same tax, when the CST sets one
};

// Exit CST of PIS or COFINS: a first digit 5, 6 or 7 is refused ("Escolha uma CST de saída !", text
// "01"); "01" takes the branch's rate, "04", "06" and "07" zero.
EscolhaCst escolhaCstSaida(const QString& textoCst, Currency aliquotaParametro);
// Entry CST: a first digit 0 or 4 is refused with the given message (text "50"); "70" sets zero.
EscolhaCst escolhaCstEntrada(const QString& textoCst, const QString& mensagemRecusa);

// The PIS/COFINS settings checked when a product is confirmed, for companies whose tax type begins
// with "1" or "3". Returns the first failing message (kind 'E'), or an empty text.
struct PisCofins {
    QString cstPisEntrada, cstPisSaida, cstCofinsEntrada, cstCofinsSaida; // combo texts
    Currency pisEntrada, pisSaida, cofinsEntrada, cofinsSaida;
    QString naturezaPis, naturezaCofins; // combo texts
};
QString conferirPisCofins(const QString& tipoEmpresa, const PisCofins& v);

// Inventory situation set by the product type's first character ("0" -> "00", "1" -> "09",
// "2" -> "01", "7" -> "07", "8" -> "08"); nothing for the others.
std::optional<QString> situacaoInventarioDoTipo(const QString& tipo);

} // namespace tributos
