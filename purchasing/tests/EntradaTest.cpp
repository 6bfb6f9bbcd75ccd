// The goods-receipt header: its refusals, shares and total, the tax validation, the cost recomputation,
// the correction's audit row and two workstations confirming one invoice at once.
#include "platform/db/Transaction.h"
#include "purchasing/Entrada.h"
#include "purchasing/TotaisEntrada.h"
#include "purchasing/tests/ComprasTeste.h"

#include <thread>

namespace compras_teste {

using entrada::Cabecalho;

// Expected amounts are built from decimal text, so a value such as 9.99 is compared exactly and
// not as the nearest binary fraction.
static Currency v(const char* t)
{
    return Currency::fromString(QString::fromLatin1(t));
}

// Each test starts from the header that nota() builds, changes what it needs and puts the number
// confirmarNovo returns into h.numero; the later calls find the stored entry and its items by that
// number.
class EntradaTest : public Loja {
public:
    // A header that passes every check. Its amounts agree with one another, since 1000 of products
    // plus 100 of IPI make 1100. The NF-e key is left unset, which the checks accept. With the
    // default arguments two calls describe the same invoice, which the duplicate tests rely on.
    Cabecalho nota(const QString& nf = QStringLiteral("1234"), const QString& forn = QStringLiteral("ALFA"))
    {
        Cabecalho h;
        h.filial = QStringLiteral("00001");
        h.nf = nf;
        h.fornecedor = forn;
        h.codigoFornecedor = codigo(forn);
        h.ufEmitente = QStringLiteral("PE");
        h.emissao = QDate(2026, 12, 10);
        h.dataEntrada = QDate(2026, 12, 14);
        h.cfopEntrada = QStringLiteral("1.102");
        h.valorProdutos = v("1000");
        h.valorNota = v("1100");
        h.ipi = v("100");
        return h;
    }
};

TEST_F(EntradaTest, RecusasDoCabecalho)
{
    const Cabecalho novo = nota();
    // Stored before the loop so that the case "mesma nota" finds a duplicate. ASSERT stops the
    // test here because, without this row, that case would prove nothing.
    ASSERT_GT(entrada::confirmarNovo(c, sessao(), novo), 0);
    struct Caso {
        const char* nome;
        std::function<void(Cabecalho&)> mudar;
        QString texto;
        entrada::Campo campo;
    };
    // Each case spoils one thing in an otherwise good header, so the text and the field of the
    // refusal can come from that alone. The key of 43 digits is one short of the 44 an NF-e key
    // has. In the last case only the supplier's name changes and codigoFornecedor stays ALFA's, so
    // the duplicate search must not match on the code alone.
    const Caso casos[] = {
        {"chave de 43 dígitos", [](Cabecalho& h) { h.chaveNFe = QString(43, QLatin1Char('1')); },
         QStringLiteral("Chave NF-e incorreta, verifique. "), entrada::Campo::ChaveNFe},
        {"sem fornecedor", [](Cabecalho& h) { h.fornecedor.clear(); }, QStringLiteral("Selecione um fornecedor!"),
         entrada::Campo::Fornecedor},
        {"sem CFOP", [](Cabecalho& h) { h.cfopEntrada.clear(); }, QStringLiteral("Selecione o CFOP de Entrada !"),
         entrada::Campo::Cfop},
        {"produtos vazio", [](Cabecalho& h) { h.valorProdutos = Currency(); },
         QStringLiteral("Digite o valor total dos produtos!"), entrada::Campo::TotalProdutos},
        {"nota vazia", [](Cabecalho& h) { h.valorNota = Currency(); }, QStringLiteral("Digite o valor total da nota!"),
         entrada::Campo::TotalNota},
        {"mesma nota", [](Cabecalho&) {}, QStringLiteral("Nota Fiscal já foi lançada, para este fornecedor !"),
         entrada::Campo::NotaFiscal},
        {"mesmo número de outro fornecedor", [](Cabecalho& h) { h.fornecedor = QStringLiteral("BETA"); }, QString(),
         entrada::Campo::Nenhum},
    };
    for (const Caso& k : casos) {
        Cabecalho h = nota();
        k.mudar(h);
        entrada::Recusa r = entrada::ValidarCabecalho(h);
        // The search for a duplicate runs only when the header itself is accepted. The earlier
        // cases mostly keep invoice 1234 of ALFA, which is already stored, and would otherwise
        // risk reporting the duplicate instead of their own refusal.
        if (!r && entrada::notaLancada(c, h) != 0)
            r = entrada::recusaDuplicada(false);
        EXPECT_EQ(r.texto, k.texto) << k.nome;
        EXPECT_EQ(r.campo, k.campo) << k.nome;
    }
    // The duplicate is refused by the insert itself too, which writes nothing.
    EXPECT_EQ(entrada::confirmarNovo(c, sessao(), novo), 0);
    EXPECT_EQ(s(QStringLiteral("select count(*) from moventradas")), QStringLiteral("1"));
}

// Rates are percentages of the products, except substitution, which is taken over the ICMS base:
// 30 over 500 gives 6. In the first case the total is 1000 - 50 + 100 + 30 + 20 = 1100, with
// freight and insurance left out. Freight type "1" adds the 40 of freight, giving 1140, and its
// rate becomes 0, so the same freight is not counted twice. With products at zero the rates based
// on them are 0 and no division takes place, while 30 over 600 still gives 5.
TEST_F(EntradaTest, PercentuaisETotalDaNota)
{
    struct Caso {
        const char* frete;
        const char *produtos, *desconto, *ipi, *st, *despesas, *valorFrete, *seguro, *baseIcms;
        const char *total, *pFrete, *pDesp, *pSeg, *pSubst, *pDesc;
    };
    const Caso casos[] = {
        {"0", "1000", "50", "100", "30", "20", "40", "10", "500", "1100", "4", "2", "1", "6", "5"},
        {"1", "1000", "50", "100", "30", "20", "40", "10", "500", "1140", "0", "2", "1", "6", "5"},
        {"0", "0", "0", "0", "30", "0", "40", "10", "600", "30", "0", "0", "0", "5", "0"},
    };
    for (const Caso& k : casos) {
        Cabecalho h;
        h.tipoFrete = QString::fromLatin1(k.frete);
        h.valorProdutos = v(k.produtos);
        h.descontos = v(k.desconto);
        h.ipi = v(k.ipi);
        h.icmsSubst = v(k.st);
        h.despesas = v(k.despesas);
        h.frete = v(k.valorFrete);
        h.seguro = v(k.seguro);
        h.baseIcms = v(k.baseIcms);
        // The inputs are printed with a failure because the first two cases differ only in freight
        // type.
        EXPECT_EQ(entrada::CalcularTotalNota(h), v(k.total)) << k.frete << " " << k.produtos;
        const entrada::Percentuais p = entrada::calcularPercentuais(h);
        EXPECT_EQ(p.PercFrete, v(k.pFrete)) << k.frete << " " << k.produtos;
        EXPECT_EQ(p.PercDespesas, v(k.pDesp));
        EXPECT_EQ(p.percSeguro, v(k.pSeg));
        EXPECT_EQ(p.PercSubst, v(k.pSubst));
        EXPECT_EQ(p.percDesconto, v(k.pDesc));
    }
}

TEST_F(EntradaTest, IpiDoCabecalhoContraItens)
{
    Cabecalho h = nota();
    // One cent above what the items will add up to: 10% of 33.33 is 3.333, cut to 3.33, and three
    // of them make 9.99. Rounding the sum instead of each item would give 10.00 and hide the
    // difference.
    h.ipi = v("10.00");
    h.numero = entrada::confirmarNovo(c, sessao(), h);
    // Three items whose IPI values, truncated to cents, add to 9.99.
    for (int i = 0; i < 3; ++i)
        c.exec(QStringLiteral("insert into entradas (numero, codigofilial, codigo, totalitem, ipi, tributacao) values "
                              "(:n, '00001', :c, 33.33, 10, '000')"),
               {{QStringLiteral("n"), h.numero}, {QStringLiteral("c"), QString::number(i + 1)}});
    // A difference of one cent is enough to fail the IPI check. ICMS still agrees, as neither the
    // header nor the items carry any, so ok() fails through the IPI alone.
    entrada::ValidacaoTributaria r = entrada::ValidacaoTributariaEntrada(c, h);
    EXPECT_EQ(r.ipi.itens, v("9.99"));
    EXPECT_FALSE(r.ValidarIpi());
    EXPECT_TRUE(r.ValidarIcms());
    EXPECT_FALSE(r.ok());
    // Only the header in memory changes; the stored row keeps 10.00. The validation therefore
    // compares the items with the header it is handed, not with the one in the table.
    h.ipi = v("9.99");
    EXPECT_TRUE(entrada::ValidacaoTributariaEntrada(c, h).ok());
}

TEST_F(EntradaTest, RecalcularCustosNosDoisRegimes)
{
    Cabecalho h = nota();
    h.numero = entrada::confirmarNovo(c, sessao(), h);
    // Item 1: equal rates (second statement, with the financing rate); item 2: CST 010; item 3: product rate
    // above the entry's.
    c.exec(
        QStringLiteral(
            "insert into entradas (numero, codigofilial, codigo, custo, ipi, icms, icmsentrada, tributacao, pis, "
            "cofins, margemlucro) values (:n,'00001','1',100,0,18,18,'000',1,3,50), (:n,'00001','2',100,5,18,12,'010',"
            "1,3,50), (:n,'00001','3',100,0,17,12,'000',0,0,0)"),
        {{QStringLiteral("n"), h.numero}});
    // The rates are set by hand instead of being derived from the header, so the expected costs
    // depend on freight 2, discount 1 and financing 3 only.
    entrada::Percentuais p;
    p.PercFrete = v("2");
    p.percDesconto = v("1");
    entrada::Recalculo r;
    r.taxaFinanciamento = v("3");
    // In the formula below X is the freight 2 and D the discount 1; the financing 3 joins X only
    // where both ICMS rates are equal. Item 1: 0 + 18 - 18 + 5 - 1 = 4, so 104. Item 2: 5 + 18 -
    // 12 + 2 - 1 = 12, so 112. Item 3: 0 + 17 - 12 + 2 - 1 = 6, so 106. The margin then goes on
    // the calculated cost: 104 with 50% sells at 156.
    entrada::RecalcularCustos(c, h, p, r);
    auto custos = [&] {
        return testkit::linhas(c,
                               QStringLiteral("select codigo, custocalculado, precovenda from entradas where "
                                              "numero=:n order by codigo"),
                               {{QStringLiteral("n"), h.numero}});
    };
    // Normal regime: custo x (1 + (ipi + icms - icmsentrada + X - D) / 100).
    EXPECT_EQ(custos(), (QStringList{QStringLiteral("1 104.00000 156.00"), QStringLiteral("2 112.00000 168.00"),
                                     QStringLiteral("3 106.00000 106.00")}));
    // Lucro Real: custo x (1 + (X - (ipi + t + pis + cofins + D)) / 100), t = 0 under CST 010.
    r.lucroReal = true;
    // Here t is the product's ICMS rate, not the entry's. Item 1: 5 - (0 + 18 + 1 + 3 + 1) = -18,
    // so 82. Item 2, with t = 0: 2 - (5 + 0 + 1 + 3 + 1) = -8, so 92. Item 3: 2 - (0 + 17 + 0 + 0
    // + 1) = -16, so 84. The second run starts again from custo and not from the cost the first
    // one stored, so recalculating does not pile up.
    entrada::RecalcularCustos(c, h, p, r);
    EXPECT_EQ(custos(), (QStringList{QStringLiteral("1 82.00000 123.00"), QStringLiteral("2 92.00000 138.00"),
                                     QStringLiteral("3 84.00000 84.00")}));
}

TEST_F(EntradaTest, CorrecaoGravaAuditoria)
{
    Cabecalho h = nota();
    h.numero = entrada::confirmarNovo(c, sessao(), h);
    // Header and item are marked posted by hand, because the test must show that a correction
    // leaves the "X" in place.
    c.exec(QStringLiteral("update moventradas set lancada='X' where numero=:n"), {{QStringLiteral("n"), h.numero}});
    c.exec(QStringLiteral(
               "insert into entradas (numero, codigofilial, fornecedor, Lancada) values (:n,'00001','ALFA','X')"),
           {{QStringLiteral("n"), h.numero}});
    h.nf = QStringLiteral("1235");
    h.emissao = QDate(2026, 12, 11);
    entrada::corrigir(c, sessao(), h);
    EXPECT_EQ(s(QStringLiteral("select concat_ws('|', nf, dataemissao, lancada) from moventradas")),
              QStringLiteral("1235|2026-12-11|X"));
    // The item was inserted without an issue date, so this value can only have come from the
    // correction, which carries the header's date down to the items.
    EXPECT_EQ(s(QStringLiteral("select dataemissao from entradas")), QStringLiteral("2026-12-11"));
    // The closing 1 is the test "data is not null": the time of the audit row varies from run to
    // run, so only its presence is compared.
    EXPECT_EQ(
        testkit::linhas(c, QStringLiteral("select codigofilial, usuario, tabela, acao, documento, local, observacao, "
                                          "data is not null from auditoria")),
        QStringList{QStringLiteral("00001 ANA Produtos Entrada de produtos - alteração de cabeçalho ") +
                    QString::number(h.numero) + QStringLiteral(" entradas de mercadorias fonecedor :ALFA 1")});
}

TEST_F(EntradaTest, DuasEstacoesConfirmandoAMesmaNota)
{
    const Cabecalho h = nota();
    // Atomic because both threads may count at the same moment. The header is shared by reference,
    // which holds because it is const and both threads are joined before it goes out of scope.
    std::atomic<int> gravadas = 0;
    auto estacao = [&](const QString& ip) {
        // Each station opens its own connection inside its own thread, under its own name, so the
        // two inserts really compete in the database instead of queueing on one connection.
        Connection outra(QStringLiteral("estacao") + ip);
        outra.setSettings(testkit::databaseSettings());
        Sessao se = sessao();
        se.estacao = ip;
        if (entrada::confirmarNovo(outra, se, h) > 0)
            ++gravadas;
    };
    std::thread a(estacao, QStringLiteral("CX01"));
    std::thread b(estacao, QStringLiteral("CX02"));
    a.join();
    b.join();
    // Which station wins is left open. The loser must get a number that is not above zero, and the
    // row count confirms that it left no second header.
    EXPECT_EQ(gravadas.load(), 1);
    EXPECT_EQ(s(QStringLiteral("select count(*) from moventradas where nf='1234'")), QStringLiteral("1"));
}

TEST_F(EntradaTest, ExcluirItemLevaAGrade)
{
    Cabecalho h = nota();
    h.numero = entrada::confirmarNovo(c, sessao(), h);
    c.exec(QStringLiteral("insert into entradas (numero, codigofilial, codigo, totalitem) values (:n,'00001','7',10),"
                          "(:n,'00001','8',20)"),
           {{QStringLiteral("n"), h.numero}});
    c.exec(QStringLiteral("insert into entradagrade (numero, codigo, codigofilial, quantidade, origem) values "
                          "(:n,'7','00001',1,'Entrada'), (:n,'8','00001',1,'Entrada')"),
           {{QStringLiteral("n"), QString::number(h.numero)}});
    // The item is deleted by its own row key, inc, while its grid row is found through the entry
    // number and product code.
    const qint64 inc = c.scalar(QStringLiteral("select inc from entradas where codigo='7'")).toLongLong();
    EXPECT_TRUE(entrada::excluirItem(c, inc, h.numero));
    // The row is already gone, so the second call reports false instead of claiming a deletion.
    EXPECT_FALSE(entrada::excluirItem(c, inc, h.numero));
    EXPECT_EQ(s(QStringLiteral("select group_concat(codigo) from entradagrade")), QStringLiteral("8"));
    // Of 10 + 20 only the second item is left, so the sum is read from the rows that remain.
    EXPECT_EQ(entrada::somaItens(c, QStringLiteral("00001"), h.numero), v("20"));
}

} // namespace compras_teste
