/*
 * Calculates the figures of a counter sale and keeps its work rows, which are found by the
 * workstation's id. An item is priced, its row is written, and resumir adds the rows up for the
 * screen. At the finish, the chosen instalment table yields a percent that aplicarJuros writes
 * into the prices. The rules on down payment and discounts return a Recusa, or nothing when they
 * are met, and leave showing it to the caller. Amounts are Currency with four decimals, so the
 * places that round or cut to the cent decide the stored figures.
 */
#include "sales_documents/VendaBalcao.h"

#include "core/access/Access.h"
#include "invoices/ItensNota.h"
#include "platform/db/Connection.h"

#include <algorithm>

namespace balcao {

namespace {

// The raw value counts ten-thousandths: 1800 / 10000 = 0.18. It is the amount by which a down
// payment may fall short in conferirEntrada.
const Currency tolerancia = Currency::fromRaw(1800); // R$ 0.18

// Reads the first row only. An empty set or a missing column gives an empty string, so the caller
// needs no check of its own.
QString texto(const DataSet& d, const char* campo)
{
    return d.isEmpty() || !d.hasField(QString::fromLatin1(campo)) ? QString()
                                                                  : d.field(0, QString::fromLatin1(campo)).asString();
}

} // namespace

TotalItem totalItem(Currency quantidade, Currency precoFiscal, Currency descontoPerc)
{
    TotalItem t;
    // Gross and discount are cut one after the other, never rounded: 1.5 x 3.33 = 4.995 becomes
    // 4.99, 10 % of that is 0.499 and becomes 0.49, and the total is 4.50. A percent of zero or
    // less gives no discount.
    t.bruto = (quantidade * precoFiscal).truncated(2);
    t.desconto = descontoPerc > Currency() ? t.bruto.percent(descontoPerc).truncated(2) : Currency();
    t.total = t.bruto - t.desconto;
    return t;
}

Currency precoComDesconto(Currency preco, Currency descontoPerc)
{
    if (descontoPerc <= Currency())
        return preco.rounded(2);
    // This rounds where totalItem cuts, so the price shown times the quantity can differ from the
    // item's total. 9.99 at 15 % gives 8.49, and three of them 25.47, while totalItem gives 29.97
    // - 4.49 = 25.48.
    return (preco - preco.percent(descontoPerc)).rounded(2);
}

QString descricaoComGrade(const QString& descricao, const QString& grade)
{
    const QString g = grade.trimmed();
    if (g.isEmpty() || g == QLatin1String("Nenhuma"))
        return descricao;
    // The parts add up to the 50 characters gravarItem keeps of the description: with "Azul", 45
    // characters, a blank and 4. The lower bound of 0 matters for a grade longer than 49, because
    // left() with a negative length returns the whole string.
    return descricao.left(std::max<qsizetype>(0, 49 - g.size())) + QLatin1Char(' ') + g;
}

// The procedure takes its arguments by position, so the order inside the call text must follow its
// declaration, while the values are matched to the placeholders by name. The total is sent as
// given, not recalculated. An embalagem below 1 goes as 1, so that quantity x embalagem does not
// come to zero because of it.
void gravarItem(Connection& c, const Sessao& s, const ItemBalcao& i, bool reservar)
{
    // One round trip: the procedure writes the row, the item counter and the reservation together.
    c.exec(QStringLiteral(
               "call RegistrarItemBalcao(:id,:filial,:operador,:codigo,:produto,:quantidade,:preco,:custo,:total,"
               ":vendedor,:nr,:descontoperc,:classe,:descontovalor,:codigofiscal,:codigobarras,:unidade,:embalagem,"
               ":grade,:icms,:reducao,:tributacao,:icmsst,:reducaost,:mvast,:lote,:aberto,:reservar,:tabela)"),
           {{QStringLiteral("id"), s.estacao},
            {QStringLiteral("filial"), s.filial},
            {QStringLiteral("operador"), s.operador.left(10)},
            {QStringLiteral("codigo"), i.codigo},
            {QStringLiteral("produto"), i.produto.left(50)},
            {QStringLiteral("quantidade"), QVariant::fromValue(i.quantidade)},
            {QStringLiteral("preco"), QVariant::fromValue(i.preco)},
            {QStringLiteral("custo"), QVariant::fromValue(i.custo)},
            {QStringLiteral("total"), QVariant::fromValue(i.total)},
            {QStringLiteral("vendedor"), i.vendedor.left(3)},
            {QStringLiteral("nr"), i.nrcontrole},
            {QStringLiteral("descontoperc"), QVariant::fromValue(i.descontoperc)},
            {QStringLiteral("classe"), i.classe.left(4)},
            {QStringLiteral("descontovalor"), QVariant::fromValue(i.descontovalor)},
            {QStringLiteral("codigofiscal"), i.codigofiscal.left(3)},
            {QStringLiteral("codigobarras"), i.codigobarras.left(20)},
            {QStringLiteral("unidade"), i.unidade.left(3)},
            {QStringLiteral("embalagem"), std::max(1, i.embalagem)},
            {QStringLiteral("grade"), i.grade.left(20)},
            {QStringLiteral("icms"), i.icms},
            {QStringLiteral("reducao"), QVariant::fromValue(i.reducao)},
            {QStringLiteral("tributacao"), i.tributacao.left(3)},
            {QStringLiteral("icmsst"), i.icmsst},
            {QStringLiteral("reducaost"), QVariant::fromValue(i.reducaoST)},
            {QStringLiteral("mvast"), QVariant::fromValue(i.mvast)},
            {QStringLiteral("lote"), i.lote.left(15)},
            {QStringLiteral("aberto"), i.cupomAberto ? QStringLiteral("S") : QStringLiteral("N")},
            {QStringLiteral("reservar"), reservar ? QStringLiteral("S") : QStringLiteral("N")},
            {QStringLiteral("tabela"), s.tabelaDeProdutos()}});
}

bool itemJaIncluido(const DataSet& itens, const QString& codigo)
{
    // The codes are compared exactly, and cancelado is not consulted, so a cancelled row still
    // counts as included.
    for (int i = 0; i < itens.recordCount(); ++i)
        if (itens.field(i, QStringLiteral("codigo")).asString() == codigo)
            return true;
    return false;
}

Resumo resumir(const DataSet& itens, int proximoItem)
{
    Resumo r;
    int maior = 0;
    for (int i = 0; i < itens.recordCount(); ++i) {
        const Currency total = itens.field(i, QStringLiteral("total")).asCurrency();
        const Currency ratdesc = itens.field(i, QStringLiteral("ratdesc")).asCurrency();
        // A select may come without this column; its share of the charges is then zero.
        const Currency rateio = itens.hasField(QStringLiteral("rateioencargos"))
                                    ? itens.field(i, QStringLiteral("rateioencargos")).asCurrency()
                                    : Currency();
        // A cancelled row leaves both totals. A live row with total 100, ratdesc 10 and rateio 5
        // adds 95 to totalcupom and 90 to totalsemencargos, which makes encargos 5.
        if (itens.field(i, QStringLiteral("cancelado")).asString() != QLatin1String("S")) {
            r.totalcupom += total - ratdesc + rateio;
            r.totalsemencargos += total - ratdesc;
        }
        const Currency descontoperc = itens.field(i, QStringLiteral("descontoperc")).asCurrency();
        if (descontoperc.isZero())
            r.desconto += itens.field(i, QStringLiteral("preco")).asCurrency() *
                          itens.field(i, QStringLiteral("quantidade")).asCurrency();
        else if (descontoperc > Currency())
            r.descontoitem = true;
        maior = std::max(maior, int(itens.field(i, QStringLiteral("nrcontrole")).asInteger()));
    }
    r.encargos = std::max(Currency(), r.totalcupom - r.totalsemencargos);
    // The next number must pass both the row count and the highest nrcontrole, so a gap left in
    // the numbering does not lead to a number used twice. Three rows with highest number 5 and
    // proximoItem 4 give 6; no rows and the default proximoItem give 1.
    r.nitens = std::max({1 + std::max(itens.recordCount(), maior), proximoItem, 1});
    return r;
}

QStringList vendedores(Connection& c, const QString& filial)
{
    const DataSet d = c.select(QStringLiteral("select codigo, nome from vendedores where codigofilial = :f and ativo = "
                                              ":s order by codigo"),
                               {{QStringLiteral("f"), filial}, {QStringLiteral("s"), QStringLiteral("S")}});
    QStringList l;
    // gravarVendedor keeps the first 3 characters of what it is given, so an entry of this list
    // can be passed whole only if the code fills those 3.
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.field(i, QStringLiteral("codigo")).asString() + QLatin1Char(' ') +
                 d.field(i, QStringLiteral("nome")).asString();
    return l;
}

void gravarVendedor(Connection& c, const QString& estacao, const QString& vendedor)
{
    // Touches only rows already written. An item added later brings its own seller through
    // gravarItem.
    c.exec(QStringLiteral("update vendas set vendedor=:v where id=:id"),
           {{QStringLiteral("v"), vendedor.left(3)}, {QStringLiteral("id"), estacao}});
}

QStringList classes(Connection& c, const QString& filial)
{
    const DataSet d =
        c.select(QStringLiteral("select codigo, descricao from classe where codigofilial=:f order by codigo"),
                 {{QStringLiteral("f"), filial}});
    QStringList l;
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.field(i, QStringLiteral("codigo")).asString() + QLatin1Char(' ') +
                 d.field(i, QStringLiteral("descricao")).asString();
    return l;
}

std::vector<TabelaJuros> tabelasJuros(Connection& c, const QString& filial)
{
    // Selects all columns because tabelaDaLinha picks its fields by name.
    const DataSet d = c.select(QStringLiteral("select * from juros where codigofilial=:f order by numero, Codigo"),
                               {{QStringLiteral("f"), filial}});
    std::vector<TabelaJuros> l;
    for (int i = 0; i < d.recordCount(); ++i)
        l.push_back(tabelaDaLinha(d, i));
    return l;
}

// The flags stay as raw text because conferirEntrada and conferirDescontoTabela read them
// differently: entradaobrigatoria acts only when "S", entradamaiorigualparcela acts unless "N",
// and aceitadescontos refuses only when "N". An empty flag therefore means no compulsory down
// payment, a down payment of at least one instalment, and item discounts accepted.
TabelaJuros tabelaDaLinha(const DataSet& d, int i)
{
    TabelaJuros t;
    t.numero = d.field(i, QStringLiteral("numero")).asString();
    t.descricao = d.field(i, QStringLiteral("descricao")).asString();
    t.classe = d.field(i, QStringLiteral("classe")).asString();
    t.juros = d.field(i, QStringLiteral("juros")).asCurrency();
    t.coeficiente = d.field(i, QStringLiteral("coeficiente")).asCurrency();
    t.percentualentrada = d.field(i, QStringLiteral("percentualentrada")).asCurrency();
    t.parcelas = int(d.field(i, QStringLiteral("parcelas")).asInteger());
    t.entradaobrigatoria = d.field(i, QStringLiteral("entradaobrigatoria")).asString();
    t.entradamaiorigualparcela = d.field(i, QStringLiteral("entradamaiorigualparcela")).asString();
    t.aceitadescontos = d.field(i, QStringLiteral("aceitadescontos")).asString();
    return t;
}

void limparPagamentos(Connection& c, const QString& estacao)
{
    // The workstation's id is held in enderecoip here, and in id in vendas.
    c.exec(QStringLiteral("delete from caixas where enderecoip=:ip"), {{QStringLiteral("ip"), estacao}});
}

bool classeImpede(Connection& c, const QString& estacao, const QString& classe)
{
    // One row is enough to answer, and a null scalar means none was found. Rows of "0001" block
    // class "0002", while rows of "0000" block nothing. The chosen class is cut to 4 characters,
    // as gravarItem stores it, or a longer text would differ from every row.
    return !c.scalar(QStringLiteral("select 1 from vendas where id=:id and classe<>:c and classe<>'0000' and "
                                    "classe<>'' limit 1"),
                     {{QStringLiteral("id"), estacao}, {QStringLiteral("c"), classe.left(4)}})
                .isNull();
}

QString vendedorDoOperador(Connection& c, const QString& operador)
{
    // An operator without a row, or without a seller code, gives an empty string.
    return c
        .scalar(QStringLiteral("select codigovendedor from senhas where operador=:o"),
                {{QStringLiteral("o"), operador}})
        .toString()
        .trimmed();
}

Currency percentualJuros(Currency S, Currency T, Currency E, const TabelaJuros& t, bool diminuir)
{
    // S is the divisor in both formulas, so a sale with nothing to charge gets no increase.
    if (S <= Currency())
        return {};
    const Currency cem = Currency::fromUnits(100);
    Currency p;
    // With a down payment, interest falls only on the rest. For S = T = 100, E = 20 and juros 10,
    // the 80 left bear 8, so prices rise 8 %. Without one, the table's rate is used as it is.
    if (!t.juros.isZero())
        p = E > Currency() ? ((T + (T - E) * t.juros / 100) - S) * cem / S : t.juros;
    // A coefficient replaces whatever the rate gave. For S = 100, E = 20, coefficient 0.3 and 4
    // instalments, H = 80 x 0.3 x 4 = 96, and 20 + 96 - 100 leaves 16 %.
    if (!t.coeficiente.isZero()) {
        const Currency n = Currency::fromUnits(t.parcelas);
        const Currency H =
            diminuir && E.isZero() ? S * t.coeficiente * (n - Currency::fromUnits(1)) : (S - E) * t.coeficiente * n;
        p = ((E + H) - S) * cem / S;
    }
    return p;
}

void aplicarJuros(Connection& c, const QString& estacao, Currency p)
{
    // Starting from precooriginal keeps a second call from adding interest on interest. The order
    // of the assignments matters: MySQL evaluates them from left to right, so total uses the new
    // preco. At 8 %, 10.00 becomes 10.80, and 1.255 units come to 13.554, cut to 13.55.
    c.exec(QStringLiteral("update vendas set preco=round(precooriginal*(:p/100)+precooriginal,2), "
                          "total=truncate(quantidade*preco,2) where id=:id"),
           {{QStringLiteral("p"), QVariant::fromValue(p)}, {QStringLiteral("id"), estacao}});
}

RotuloParcelas rotuloParcelas(int parcelas, Currency S, Currency E, bool diminuir)
{
    RotuloParcelas r;
    const int n = diminuir ? parcelas - 1 : parcelas;
    // Stops a division by zero below. The refusal leaves texto empty, so the caller must look at
    // recusa first. A single instalment with diminuir ends here, since 1 - 1 = 0.
    if (n <= 0) {
        r.recusa =
            Recusa{QStringLiteral("A tabela de juros escolhida não tem parcelas para dividir o restante ") +
                       QStringLiteral("(") + QString::number(std::max(parcelas, 0)) + QStringLiteral(" parcela(s)") +
                       (diminuir ? QStringLiteral(", a entrada contada como uma delas") : QString()) +
                       QStringLiteral(") ! Escolha outra tabela ou não diminua a entrada das parcelas."),
                   QLatin1Char('C')};
        return r;
    }
    // For S = 100, E = 20 and 4 instalments the value is 20.00 each; with diminuir it is 80 / 3,
    // shown as 26.67.
    r.texto = QString::number(n) + QStringLiteral(" x ") + ((S - E) / n).format(u"##0.00");
    return r;
}

// The rules run in order and the first one broken is the one reported.
std::optional<Recusa> conferirEntrada(const TabelaJuros& t, Currency S, Currency E, Currency vrParcela)
{
    if (E.isZero() && t.entradaobrigatoria == QLatin1String("S"))
        return Recusa{QStringLiteral("Entrada Obrigatória!")};
    if (t.percentualentrada > Currency()) {
        const Currency minimo = S.percent(t.percentualentrada);
        // The tolerance is inclusive: with a minimum of 20.00, a down payment of 19.82 passes and
        // 19.81 is refused.
        if (minimo > E + tolerancia)
            return Recusa{QStringLiteral("Valor da Entrada tem que ser igual ou maior que R$: ") +
                          minimo.format(u"##0.00")};
    }
    // Any flag but "N" turns this rule on, and it also applies to a sale without a down payment,
    // which fails once the instalment is above 0.18.
    if (t.entradamaiorigualparcela != QLatin1String("N") && vrParcela > E + tolerancia)
        return Recusa{QStringLiteral("Entrada tem que ser maior ou igual a valor da parcela !"), QLatin1Char('C')};
    return std::nullopt;
}

std::optional<Recusa> conferirDescontoGerencial(Currency D, Currency S, Currency maximo)
{
    // Comes before the percentage because it also stops a total of zero, which would otherwise be
    // the divisor below.
    if (D >= S)
        return Recusa{QStringLiteral("Desconto gerencial maior ou igual ao total da venda  R$: ") + D.format(u"##0.00"),
                      QLatin1Char('C')};
    if (maximo > Currency()) {
        // A discount of 25 on 200 is 12.5 %: refused with a maximum of 10, accepted with 12.5,
        // since only a higher percent fails.
        const Currency percentual = D * Currency::fromUnits(100) / S;
        if (percentual > maximo) {
            QString pct = percentual.toString(4);
            // Drops trailing zeros and then the point: "12.5000" becomes "12.5" and "10.0000"
            // becomes "10". The test for the point ends the loop there, so the zero of "10" stays.
            while (pct.contains(QLatin1Char('.')) && (pct.endsWith(QLatin1Char('0')) || pct.endsWith(QLatin1Char('.'))))
                pct.chop(1);
            return Recusa{QStringLiteral("Desconto gerencial de ") + pct + QStringLiteral("% não permitido !"),
                          QLatin1Char('C')};
        }
    }
    return std::nullopt;
}

std::optional<Recusa> conferirDescontoTabela(const TabelaJuros& t, bool descontoitem)
{
    if (t.aceitadescontos == QLatin1String("N") && descontoitem)
        return Recusa{QStringLiteral("Tabela de juros não aceita desconto nos produtos !")};
    return std::nullopt;
}

QString tipoAliquotaCliente(const DataSet& cliente, const QString& estadoFilial, const QString& anterior)
{
    // Only gathers the three fields; the choice itself is made by notas::tipoAliquota, which also
    // receives the previous kind.
    return notas::tipoAliquota({texto(cliente, "estado"), texto(cliente, "cnpj"), texto(cliente, "cpf")}, estadoFilial,
                               anterior);
}

void auditarDescontoGerencial(Connection& c, const Sessao& s, const QString& liberador, const QString& texto)
{
    acesso::RegistroAuditoria r;
    r.tabela = QStringLiteral("Produtos");
    r.acao = QStringLiteral("Desconto Gerencial");
    r.observacao = texto;
    // The row names the person who released the discount, while the session is passed on
    // separately.
    r.usuario = liberador;
    acesso::registrarAuditoria(c, s, r);
}

QString textoEscolhaVendedor(bool semVendedores)
{
    QString t = QStringLiteral("Escolha um vendedor!");
    if (semVendedores)
        t += QStringLiteral("\r\rNenhum vendedor cadastrado nesta filial: cadastre-o em 1 - Arquivos > 3 - Vendedores "
                            "e associe-o ao operador em 4 - Gerência > 8 - Operadores.");
    return t;
}

} // namespace balcao
