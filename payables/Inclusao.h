#pragma once
// The payables entry without its window: the split of a bill into instalments and their due dates,
// the checks of an inclusion, the inclusion itself (every instalment or none), the duplicate test,
// and the corrections of the alteration panel on the rows just included.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class Connection;
struct Sessao;

namespace payables {

constexpr int maximoParcelas = 72;

struct Parcela {
    int numero = 0; // from 1
    QDate vencimento;
    Currency valor;
};

// The instalments of a bill. Values: the total over the count rounded to the cent, the last taking
// the remainder; with a first-instalment value above zero, that value first and the rest over the
// other instalments likewise (one instalment is the whole total). Due dates: the first as given;
// then, with "Dias corridos" or an interval other than 30, the interval in days times n; else n
// calendar months after the first (the day kept, or the month's last day).
std::vector<Parcela> dividirParcelas(Currency total, int quantidade, Currency primeiraParcela,
                                     const QDate& primeiroVencimento, int intervalo, bool diasCorridos);
// The due date of instalment n (from 0).
QDate vencimentoDaParcela(const QDate& primeiro, int n, int intervalo, bool diasCorridos);
// The value shown beside the count ("Parc. R$:"): the total over the count, rounded to the cent.
Currency valorDaParcela(Currency total, int quantidade);

// A typed count or interval as a whole number; nothing for any other text.
std::optional<int> numeroInteiro(const QString& texto);

// The first due date as the interval box is left: moved forward by the interval in days only when the
// interval differs from the one it was last computed with; never because the box was merely passed.
// The move counts from the date the operator left in "1º Venc." (typed, or as the window set it), so a
// second change of the interval replaces the first move instead of adding to it.
class PrimeiroVencimento {
public:
    explicit PrimeiroVencimento(int intervalo = 30) : aplicado_(intervalo) {}
    // The interval the window shows again (a new bill): nothing computed with it yet.
    void reiniciar(int intervalo);
    // The date to show when the box is left with `intervalo` while "1º Venc." shows `atual`; nothing
    // when it stays as it is.
    std::optional<QDate> aoSairDoIntervalo(const QDate& atual, int intervalo);

private:
    int aplicado_;
    QDate base_, calculado_;
};

struct DadosInclusao {
    QString filial, grupo;
    QString documento, empresa, historico;
    Currency total, primeiraParcela;
    QDate dataDocumento, primeiroVencimento;
    QString setor, subsetor; // descriptions
    int codigoSetor = 0, codigoSubsetor = 0;
    QString recebida = QStringLiteral("S");
    QString conta, descricaoConta, subconta, descricaoSubconta, despesa;
    QString contaBancaria;
    QString cheque;
    QString quantidade = QStringLiteral("1"); // as typed
    QString intervalo = QStringLiteral("30"); // as typed
    bool diasCorridos = false;
    qint64 codigoCliente = 0;
    QString nomeCliente;
};

// Which box a refusal sends the focus to.
enum class CampoInclusao {
    Grupo,
    Filial,
    Conta,
    Cnpj,
    Documento,
    Total,
    Vencimento,
    ContaBancaria,
    Setor,
    Parcelas,
    Intervalo
};

struct Recusa {
    QString texto;
    QChar tipo;
    CampoInclusao campo;
};

// The checks of "&Incluir" in their order; nothing when the inclusion may go on. exigeDespesa: the
// branch's despesacontasapagar is "S"; contaDebito: the chosen sub-sector's contadebito.
std::optional<Recusa> validarInclusao(const DadosInclusao& d, bool exigeDespesa, const QString& contaDebito);

// Writes every instalment in one transaction (all or none); returns their keys. The data must have
// passed validarInclusao.
std::vector<qint64> incluirContas(Connection& c, const Sessao& s, const DadosInclusao& d);

// The highest payables key, proposed as the document number ("0" on an empty table).
QString ultimoCodigo(Connection& c);
// Whether the creditor already has a payable with this document (any branch, any state).
bool documentoExiste(Connection& c, const QString& empresa, const QString& documento);

// The rows of an inclusion, by their keys, ordered by value and due date.
DataSet parcelasIncluidas(Connection& c, const std::vector<qint64>& codigos);
// The correction of one open instalment. Returns the refusal text, or nothing when the row changed.
std::optional<QString> alterarParcela(Connection& c, qint64 codigo, Currency valor, const QDate& vencimento,
                                      const QString& documento, const QString& cheque);

// The creditor of a supplier CNPJ (digits): its empresa, or nothing.
std::optional<QString> fornecedorPorCnpj(Connection& c, const QString& cnpj);

// The list items of the entry's boxes.
QStringList itensGrupos(Connection& c); // "id - empresa"
// "CodigoFilial - descricao" of the group's branches (empty group: every branch), or only of `so`.
QStringList itensFiliais(Connection& c, const QString& grupo, const QString& so);
QStringList empresasFornecedores(Connection& c); // every supplier's empresa, in order
QStringList contasBancarias(Connection& c);
// The split of a sector or sub-sector item "code - description".
int codigoDoItem(const QString& item);
QString descricaoDoItem(const QString& item);

} // namespace payables
