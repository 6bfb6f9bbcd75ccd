#pragma once
// The items of the invoice being prepared at a workstation (its rows of vendas, `id` = the workstation
// key): the product looked up by code or bar code with the rates, situation and reductions it carries
// (a fiscal class with differentiated ICMS gives them by the kind of buyer), the checks of a typed item,
// its insertion, the change of an item's CFOP and its deletion by the row key, the CFOP of every item
// from the product register or from the header, another stored document added to the items, and the
// invoice's totals and weights. The window shows what these return; nothing here asks the operator.

#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QString>

namespace notas {

// The branch's product of that code (or bar code), from the branch's product table; empty when there
// is none.
DataSet produtoDaFilial(Connection& c, const Sessao& s, const QString& codigo, bool porCodigoBarras);

// The buyer of the invoice as the differentiated rates see it.
struct Comprador {
    QString estado;
    QString cnpj;
    QString cpf;
};

// The kind of buyer for the differentiated rates: "PJE"/"PFE" inside the branch's state, "PJF"/"PFF"
// outside it, a CPF winning over a CNPJ; a buyer with neither keeps the kind given (`anterior`).
QString tipoAliquota(const Comprador& comprador, const QString& estadoFilial, const QString& anterior);

// What the look-up of a product prepares for the item being typed.
struct ItemPreparado {
    QString descricao;
    Currency preco;       // sale price, or the cost when the invoice uses cost prices
    int icmsItem = 0;     // the ICMS rate proposed in the item's box (0 when the invoice makes no ICMS)
    int aliquotaICMS = 0; // whole-number rates
    int aliquotaICMSST = 0;
    Currency reducaoICMS;
    Currency reducaoICMSST;
    Currency mvast;
    QString tributacao; // ICMS situation
    QString tipoaliquota;
};

struct OpcoesItem {
    bool usaPrecoCusto = false;
    bool geraIcms = true;
    QString tributacaoCFOP; // the header CFOP's situation; when filled it wins over the product's
    Comprador comprador;
    QString estadoFilial;
    QString tipoAnterior; // the kind of buyer of the last item
};

// The item's values from the product row (a row of produtoDaFilial). A fiscal class other than ""
// and "000" that uses differentiated ICMS gives the rates of the buyer's kind and, inside or outside
// the state, its situation and reductions; without ICMS the class is not read.
ItemPreparado prepararItem(Connection& c, const DataSet& produto, const OpcoesItem& o);

// The CFOP of an exit item against the buyer's state: out of the branch's state it must begin with
// "6", inside with "5". The refusal's text; empty when the CFOP fits (and for entry invoices). A
// recipient without a state (none chosen yet, or a register without it) is no ground for a refusal:
// avisoDestinatarioSemUf says so instead.
QString recusaCfopEstado(bool saida, const QString& estadoDestinatario, const QString& estadoFilial,
                         const QString& cfop);
// On an exit invoice whose recipient has no state: why the item's CFOP could not be checked and what
// to do ("" when the recipient has one, and for entry invoices).
QString avisoDestinatarioSemUf(bool saida, const QString& estadoDestinatario);

// The checks of the OK button, in order; the refusal says which box takes the focus.
struct RecusaItem {
    enum Campo { Nenhum, Cfop, Codigo, Quantidade };
    Campo campo = Nenhum;
    QString texto;
    bool recusado() const { return campo != Nenhum; }
};
// `finalidade` is the first character of the invoice's purpose: only a normal invoice ("1") refuses
// a zero quantity.
RecusaItem verificarItem(bool saida, const QString& cfop, const QString& codigo, const Currency& quantidade,
                         const QString& finalidade);

// A typed item.
struct ItemNovo {
    int nrcontrole = 0;
    DataSet produto; // the row of produtoDaFilial
    Currency quantidade;
    Currency preco;
    int icms = 0;
    QString tributacao;
    QString cfop;
    int aliquotaICMSST = 0;
    Currency reducaoICMS;
    Currency reducaoICMSST;
    Currency mvast;
    // A complementary invoice writes only the columns up to the bar code (no PIS/COFINS, no modalities).
    bool complementar = false;
};
// Inserts the item for the workstation with the product's IPI rate of the branch's table; the total
// is quantity × price.
void incluirItem(Connection& c, const Sessao& s, const ItemNovo& item);

// Puts a CFOP (its first five characters) on one item of the workstation, found by its row key: rows
// copied from several documents or imported repeat their control numbers. False when no row changed.
bool alterarCfopItem(Connection& c, const Sessao& s, qint64 inc, const QString& cfop);
// Deletes one item of the workstation by its row key. False when there was none.
bool excluirItem(Connection& c, const Sessao& s, qint64 inc);
// Every item of the workstation takes its product's CFOP of the branch's register (the entry CFOP on
// an entry invoice, the exit CFOP on an exit one).
void cfopDoCadastro(Connection& c, const Sessao& s, bool entrada);

// --- another stored document added to the items ---

enum class ResultadoInclusao {
    Incluido,
    JaIncluido,    // "Documento já incluído nesta Nota !"
    NaoEncontrado, // "Documento não encontrado ou não é da filial !"
};
QString mensagem(ResultadoInclusao r);
// The document of the branch as the inclusion box checks it: already among the workstation's items,
// or not a document of the branch. `coo` gets the document's coupon number when it exists.
ResultadoInclusao verificarOutroDocumento(Connection& c, const Sessao& s, qint64 documento, QString* coo = nullptr);
// Copies the document's items that are not cancelled and have a quantity (from venda and
// vendaarquivo) into the workstation's rows, with the workstation's key, the CFOP 5.929 and the total
// written by the copy itself, then gives them the bar codes of the branch's register. Checked first.
ResultadoInclusao incluirOutroDocumento(Connection& c, const Sessao& s, qint64 documento);

// --- totals and weights ---

struct TotaisNota {
    Currency bruto;    // sum of price × quantity
    Currency desconto; // sum of the items' apportioned discounts
    Currency ipi;
    Currency frete; // the freight starts again at 0 whenever the items change
    Currency liquido;
};
TotaisNota somarItens(Connection& c, const Sessao& s);

struct PesosNota {
    Currency bruto;
    Currency liquido;
};
// Weights from the head office's product register: of the workstation's items (`documento` 0), or of
// the stored document's lines in `tabela` ("venda" or "vendaarquivo").
PesosNota calcularPesos(Connection& c, const Sessao& s, qint64 documento = 0, const QString& tabela = QString());
// Where a stored document's lines are: "venda" on the working date, "vendaarquivo" for another date.
QString tabelaDoDocumento(const DataSet& documento, const QDate& dataTrabalho);

} // namespace notas
