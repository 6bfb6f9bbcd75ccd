#pragma once
// Rules of an item at the cash desk, without windows or database: the quantity prefix typed before a
// code ("3*789"), the scale label, the promotional price, the item total and the per-item value limit.
// Quantities and prices are Currency (quantities with three decimals).

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace pos {

struct CodigoDigitado {
    QString quantidade; // text before the '*', "1" when there is none
    QString codigo;     // the code after the '*'
    bool separado = false;
};

// "3*789" -> 3 and "789"; "123*10" -> 123 and "10"; a prefix of more than three characters is not a
// quantity ("1234*10" stays a code). At most 20 characters of code are kept.
CodigoDigitado separarQuantidade(const QString& texto);

// How the product is searched for a typed code: by `codigo` below seven characters, by `codigobarras`
// from seven on (a code of exactly seven characters is also compared with `codigo`).
enum class BuscaProduto { Codigo, CodigoBarras, CodigoOuBarras };
BuscaProduto colunaBusca(const QString& codigo);

// The layout of a scale label from configfinanc.posicaocodigobalanca: its first digit is the position
// (from 1) of the product code in the label, the second the length of that code. Nothing when the
// setting is not two digits from 1 to 9.
struct LayoutBalanca {
    int posicao = 0;
    int tamanho = 0;
};
std::optional<LayoutBalanca> layoutBalanca(const QString& posicaocodigobalanca);

// The product code carried by a scale label, when the label starts with the scale digit (or no digit
// is configured) and is long enough; empty otherwise.
QString codigoNaEtiqueta(const QString& etiqueta, const QString& posicaocodigobalanca, const QString& digitoIniBal);

// The quantity weighed on a scale label: the label's price in cents (five characters from the 8th)
// divided by the unit price, to three decimals. Zero for a price of zero.
Currency quantidadeDaEtiqueta(const QString& etiqueta, Currency precoUnitario);

// The unit price charged: the list price less the promotional discount percentage, in cents.
Currency precoDeVenda(Currency precovenda, Currency descontopromocao);

// Quantity x price cut to the cent, computed exactly (no rounding of the product on the way).
Currency totalTruncado(Currency quantidade, Currency preco);
// The item total: cut to the cent while that is not above the unit price (a fraction of a unit: 0.5 x
// 0.99 is 0.49), rounded half away from zero when it is (2.5 x 0.33 is 0.83). The fiscal printer
// applies the same rule, so the work rows add up to the coupon.
Currency totalItem(Currency quantidade, Currency preco);
// Whether the total was rounded instead of cut.
bool totalArredondado(Currency quantidade, Currency preco);

// Whether the item's value (price x quantity) is above the branch's per-item limit.
bool excedeLimite(Currency quantidade, Currency preco, Currency limite);

// The unit discount in value: list price less the price charged when that is lower, else zero.
Currency descontoValor(Currency precovenda, Currency preco);

// "ISS" for a service ("1 - Servico"), "ICMS" otherwise.
QString tipoImposto(const QString& tipoProduto);

// The product needs the quantity box: fractional unit "FR", a scale item, or a scale label.
bool precisaQuantidade(const QString& unidade, const QString& situacao, bool etiquetaBalanca);
// A general item whose price is typed at the desk (situacao "item geral", any case).
bool ehItemGeral(const QString& situacao);
// Whether selling it needs the right venditemgeral (situacao starting exactly with "Item Geral").
bool exigeDireitoItemGeral(const QString& situacao);

// The three lines of an item in the coupon-like list.
QStringList linhasItem(int numero, const QString& codigo, const QString& produto, const QString& quantidade,
                       Currency preco, Currency total);

// A typed quantity or price: ',' or '.' as separator; nothing when it is not a number.
std::optional<Currency> valorDigitado(const QString& texto);

// The buyer of a differentiated ICMS rate for the dialog's choice 0 to 3: "PJE", "PFE", "PJF", "PFF".
QString tipoAliquotaDaEscolha(int escolha);
// Whether a fiscal class row asks the buyer (UsarICMSDiferenciado "S").
bool classeDiferenciada(const DataSet& classe);
// The class's taxation for the buyer's place, by the third letter of tipoAliquota: "E" takes the
// in-state CST and reduction, "F" the out-of-state ones; an empty kind or no class keeps the product's.
void tributacaoDaClasse(const DataSet& classe, const QString& tipoAliquota, QString& cst, Currency& reducao);

} // namespace pos
