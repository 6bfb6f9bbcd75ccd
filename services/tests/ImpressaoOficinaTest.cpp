// The printouts of a quotation and of a service order, compared as the page's text: heading, banners,
// item columns, the closing block with each option, page breaks, payments and the warranty text.
#include "services/tests/OficinaTestBase.h"

#include "services/ImpressaoDocumento.h"
#include "services/screens/ImpressaoOficina.h"

namespace oficinatest {

class ImpressaoOficinaTest : public OficinaTest {
public:
    void SetUp() override
    {
        OficinaTest::SetUp();
        Connection& c = testkit::db();
        // Payments are looked up by document number and the customer by code, so rows left from
        // before could add payment lines or change the customer block.
        c.exec(QStringLiteral("delete from clientes"));
        c.exec(QStringLiteral("delete from caixa"));
        c.exec(QStringLiteral("delete from caixaarquivo"));
        c.exec(QStringLiteral("update filiais set endereco='RUA DAS OFICINAS 100', telefone1='3333-4444'"));
        // City and CNPJ are empty, so the expected pages show how a missing value prints: its
        // label or the rest of its line stays.
        c.exec(QStringLiteral("insert into clientes (codigo, codigofilial, nome, endereco, numero, bairro, cidade, estado, "
                              "cep, telefone, cpf, cnpj) values (7, '00001', 'MARIA SILVA', 'RUA A', '10', 'CENTRO', '', "
                              "'SP', '01000-000', '1199', '123.456.789-00', '')"));
        moldura.titulo = QStringLiteral("Orçamento");
        moldura.rodapeTitulo = QStringLiteral("TOLV.net");
        moldura.rodapeVersao = QStringLiteral("1.0");
        // Accents are kept, so the expected lines are compared with "Orçamento" and "Serviços"
        // spelled in full.
        moldura.acentos = report::TextReport::Accents::Keep;
    }

    // A document of the kind with its items: (code, description, type, quantity, unit price).
    int documento(oficina::Tipo t, const std::vector<std::tuple<QString, QString, QString, int, int>>& itens)
    {
        Connection& c = testkit::db();
        const int n = oficina::criarDocumento(c, sessao(), t, QDate(2026, 12, 14));
        // The database multiplies the subtotal from the two bound values: 2 filters at 25 give 50.
        for (const auto& [codigo, servico, tipo, q, v] : itens)
            c.exec(QStringLiteral("insert into ") + oficina::tabelaItens(t) +
                       QStringLiteral(" (numero, codigo, servico, tipo, quantidade, valorunitario, subtotal, "
                                      "codigofilial) values (:n, :c, :s, :t, :q, :v, :q*:v, '00001')"),
                   {{QStringLiteral("n"), n}, {QStringLiteral("c"), codigo}, {QStringLiteral("s"), servico},
                    {QStringLiteral("t"), tipo}, {QStringLiteral("q"), q}, {QStringLiteral("v"), v}});
        return n;
    }

    // What the screen hands to the printout, read as the screen reads it.
    DocumentoOficina dados(oficina::Tipo t, int n)
    {
        Connection& c = testkit::db();
        DocumentoOficina d;
        d.tipo = t;
        d.numero = QString::number(n);
        d.abertura = QStringLiteral("14/12/2026");
        // An order gets an empty second date here; a test that checks the finishing date fills it
        // in itself.
        d.data2 = t == oficina::Tipo::Orcamento ? QStringLiteral("21/12/2026") : QString();
        d.usuario = QStringLiteral("Usuário: ANA");
        d.vendedor = QStringLiteral("001 JOAO");
        d.item1 = QStringLiteral("TROCA DE OLEO E FILTRO");
        d.item2 = QStringLiteral("REVISAR FREIOS");
        d.codCliente = QStringLiteral("7");
        d.nomeCliente = QStringLiteral("MARIA SILVA");
        const oficina::Totais tot = oficina::totais(c, oficina::tabelaItens(t), n, QStringLiteral("00001"));
        d.totPecas = tot.pecas;
        d.totServicos = tot.servicos;
        d.subtotal = tot.bruto();
        // The discounts are the same for any document, so the total is the subtotal less 7: 170
        // gives 163, and 90 gives 83.
        d.descPecas = Currency::fromString(QStringLiteral("5"));
        d.descServicos = Currency::fromString(QStringLiteral("2"));
        d.total = d.subtotal - d.descPecas - d.descServicos;
        d.itens = oficina::itensParaImpressao(c, t, n, QStringLiteral("00001"));
        d.cliente = oficina::clienteParaImpressao(c, d.codCliente);
        d.empresa = oficina::empresaParaImpressao(c, QStringLiteral("00001"));
        // The closing data must be read first, because the document number it carries is the key
        // for the payments. A quotation has neither, and both fields keep their default values.
        if (t == oficina::Tipo::Servico) {
            d.fechamento = oficina::fechamentoDaOrdem(c, n, QStringLiteral("00001"));
            d.pagamentos = oficina::pagamentosDoDocumento(c, QStringLiteral("00001"), d.fechamento.documento);
        }
        d.garantia = QStringList{QStringLiteral("Garantia de 90 dias"), QStringLiteral("para pecas e servicos"),
                                 QStringLiteral("Obrigado pela preferencia")};
        return d;
    }

    // The flags are set by position, so a change in the order of the fields in
    // OpcoesImpressaoOficina would silently change what the tests switch on and off.
    static OpcoesImpressaoOficina todas() { return {true, true, true, true, true}; }

    report::Moldura moldura;
};

TEST_F(ImpressaoOficinaTest, OrcamentoComPecasEServicosETodasAsOpcoes)
{
    // The service is inserted first, yet the page lists parts before services: the grouping is by
    // type, not by order of entry. Parts add up to 2 x 25 + 80 = 130 and services to 40, which
    // makes 170 before discounts. The long name of P2 shows the description being cut to its
    // 40-character column.
    const int n = documento(oficina::Tipo::Orcamento,
                            {{"S1", "TROCA DE OLEO", "S", 1, 40}, {"P1", "FILTRO DE OLEO", "P", 2, 25},
                             {"P2", "PASTILHA DE FREIO COM UM NOME QUE PASSA DOS 40", "P", 1, 80}});
    const report::TextReport r = relatorioOficina(dados(oficina::Tipo::Orcamento, n), todas(), moldura);
    // One page is required before its lines are read by index.
    ASSERT_EQ(r.page(), 1);
    const QStringList p = r.pageLines(1);
    const QStringList esperado = {
        "OFICINA",
        "RUA DAS OFICINAS 100 - Fone: 3333-4444",
        "Orçamento: " + QString::number(n),
        QString(87, u'-'),
        "Cliente : 7-MARIA SILVA",
        "Endereço: RUA A,10  -SP", // the city is missing: the rest of its line stays
        "Bairro  : CENTRO CEP: 01000-000  Telefone:1199",
        "CPF.....: 123.456.789-00  CNPJ:",
        "--------------------------- CAMPO DE OBSERVACAO ---------------------------------------",
        "TROCA DE OLEO E FILTRO",
        "REVISAR FREIOS",
        "",
        QString(87, u'-'),
        "         Abertura:  14/12/2026                   Responsavel: Usuário: ANA",
        "        Prev.Entr.: 21/12/2026                   Vendedor...: 001 JOAO",
        QString(87, u'-'),
        "Codigo        Descrição                                  Quant.    Vlr.Unit  Subtotal",
        "----------------------------------     *** PECAS  ***   -------------------------------",
        "P1            FILTRO DE OLEO                               2.00       25.00     50.00",
        "P2            PASTILHA DE FREIO COM UM NOME QUE PASSA      1.00       80.00     80.00",
        "----------------------------------   *** SERVICOS  ***  -------------------------------",
        "S1            TROCA DE OLEO                                1.00       40.00     40.00",
        QString(87, u'-'),
        "Orcamento valido ate:   /   /                              Total Pecas...:     130.00",
        "                                                           Total Serviços:      40.00",
        "                                                           Subtotal......:     170.00",
        "                                                           Desconto Pecas:       5.00",
        "                                                        Desconto Servicos:       2.00",
        "                                                           Total.........:     163.00",
        " Garantia de 90 dias",
        " para pecas e servicos",
        " Obrigado pela preferencia",
    };
    // Compares the text part of the page; the blank rest and the footer are checked separately
    // below.
    EXPECT_EQ(p.mid(0, esperado.size()), esperado);
    // Indexes 17 and 20 are the banners of parts and of services. Their titles differ in length,
    // but both must fill the 87 columns of the ruled lines.
    EXPECT_EQ(p[17].size(), 87);
    EXPECT_EQ(p[20].size(), 87);
    for (int l = esperado.size(); l < 62; ++l)
        EXPECT_TRUE(p[l].isEmpty()) << l + 1;
    // The footer is 80 columns wide, not 87 like the body: 14 characters of title and version, 55
    // spaces and 11 of page number make 80.
    EXPECT_EQ(p[62], QString(80, u'='));
    EXPECT_EQ(p[63], "TOLV.net - 1.0" + QString(55, u' ') + "Página: 001");
}

TEST_F(ImpressaoOficinaTest, BlocoDeFechamentoComCadaOpcaoDesligada)
{
    // With a single service there are no parts, so no parts banner is printed, while the parts
    // total still appears as 0.00. The price of 1250 also shows the thousands separator.
    const int n = documento(oficina::Tipo::Orcamento, {{"S2", "REVISAO COMPLETA", "S", 1, 1250}});
    // Read once and shared by the cases, so the options are the one thing that differs between the
    // printouts.
    const DocumentoOficina d = dados(oficina::Tipo::Orcamento, n);
    struct Caso {
        OpcoesImpressaoOficina o;
        QStringList linhas; // from line 17
    };
    // The first three flags control the code, unit price and subtotal columns; switched off, they
    // leave the description and quantity where they were. The fourth controls the parts total and
    // the fifth the services total. A total switched off gives up its line and the subtotal moves
    // up, except that the "valido ate" text keeps its own line even without the parts total beside
    // it.
    const Caso casos[] = {
        {{false, false, false, true, true},
         {"              Descrição                                  Quant.",
          "----------------------------------   *** SERVICOS  ***  -------------------------------",
          "              REVISAO COMPLETA                             1.00", QString(87, u'-'),
          "Orcamento valido ate:   /   /                              Total Pecas...:       0.00",
          "                                                           Total Serviços:   1,250.00",
          "                                                           Subtotal......:   1,250.00"}},
        {{true, true, true, true, false},
         {"Codigo        Descrição                                  Quant.    Vlr.Unit  Subtotal",
          "----------------------------------   *** SERVICOS  ***  -------------------------------",
          "S2            REVISAO COMPLETA                             1.00    1,250.00  1,250.00", QString(87, u'-'),
          "Orcamento valido ate:   /   /                              Total Pecas...:       0.00",
          "                                                           Subtotal......:   1,250.00",
          "                                                           Desconto Pecas:       5.00"}},
        {{true, true, true, false, false},
         {"Codigo        Descrição                                  Quant.    Vlr.Unit  Subtotal",
          "----------------------------------   *** SERVICOS  ***  -------------------------------",
          "S2            REVISAO COMPLETA                             1.00    1,250.00  1,250.00", QString(87, u'-'),
          "Orcamento valido ate:   /   /",
          "                                                           Subtotal......:   1,250.00",
          "                                                           Desconto Pecas:       5.00"}},
    };
    for (const Caso& c : casos) {
        const report::TextReport r = relatorioOficina(d, c.o, moldura);
        // Index 16 is the column heading, the first line that the options change. Just as many
        // lines are compared as the case lists.
        EXPECT_EQ(r.pageLines(1).mid(16, c.linhas.size()), c.linhas);
    }
}

TEST_F(ImpressaoOficinaTest, QuebraDepoisDaLinha62SemRepetirOBanner)
{
    std::vector<std::tuple<QString, QString, QString, int, int>> itens;
    // The number is padded to two digits, giving P01 to P45, so codes have equal length and the
    // item on a given line can be told from its start.
    for (int i = 1; i <= 45; ++i)
        itens.emplace_back(QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("PECA %1").arg(i), "P", 1, 1);
    const int n = documento(oficina::Tipo::Orcamento, itens);
    const report::TextReport r = relatorioOficina(dados(oficina::Tipo::Orcamento, n), todas(), moldura);
    ASSERT_EQ(r.page(), 2);
    const QStringList p1 = r.pageLines(1), p2 = r.pageLines(2);
    EXPECT_TRUE(p1[61].startsWith(QStringLiteral("P44 "))); // line 62: the last item of the page
    EXPECT_EQ(p1[62], QString(80, u'='));
    EXPECT_EQ(p2[2], "Orçamento: " + QString::number(n)); // the heading again
    EXPECT_TRUE(p2[17].startsWith(QStringLiteral("P45 "))); // line 18, no banner
    EXPECT_EQ(p2[18], QString(87, u'-'));
    EXPECT_TRUE(p2[63].endsWith(QStringLiteral("Página: 002")));

    // A closing block that would start past line 60 starts on the next page; payments and warranty
    // lines past 62 go on at line 18 of the next page.
    std::vector<std::tuple<QString, QString, QString, int, int>> quase;
    for (int i = 1; i <= 42; ++i)
        quase.emplace_back(QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("PECA %1").arg(i), "P", 1, 1);
    const int m = documento(oficina::Tipo::Orcamento, quase);
    const report::TextReport q = relatorioOficina(dados(oficina::Tipo::Orcamento, m), todas(), moldura);
    ASSERT_EQ(q.page(), 2);
    EXPECT_TRUE(q.pageLines(1)[59].startsWith(QStringLiteral("P42 "))); // line 60
    EXPECT_TRUE(q.pageLines(1)[60].isEmpty());
    EXPECT_EQ(q.pageLines(2)[17], QString(87, u'-'));
    // Without items the closing block comes early on the page, which leaves the page break to the
    // payment lines.
    const int o = documento(oficina::Tipo::Servico, {});
    // Closing the order under document 900 is what links it to the payment rows inserted next.
    testkit::db().exec(QStringLiteral("update servicomaster set situacao=1, documento=900, fechadopor='ANA' where numero=:n"),
                       {{QStringLiteral("n"), o}});
    for (int i = 0; i < 40; ++i)
        testkit::db().exec(QStringLiteral("insert into caixa (documento, tipopagamento, valor, CodigoFilial) values "
                                          "(900, 'CR', 10, '00001')"));
    const report::TextReport s = relatorioOficina(dados(oficina::Tipo::Servico, o), todas(), moldura);
    ASSERT_EQ(s.page(), 2);
    EXPECT_TRUE(s.pageLines(1)[61].startsWith(QStringLiteral("900")));
    EXPECT_TRUE(s.pageLines(2)[17].startsWith(QStringLiteral("900")));
    // Must stay at zero although the text ran on to a second page.
    EXPECT_EQ(s.outsideCount(), 0);
}

// Covers the three sources of the payment table in turn: the archive alone, then rows in caixa,
// then an open order with no payments at all.
TEST_F(ImpressaoOficinaTest, OrdemPagaComPagamentosDoArquivoEGarantia)
{
    const int n = documento(oficina::Tipo::Servico, {{"P1", "FILTRO DE OLEO", "P", 2, 25}, {"S1", "TROCA DE OLEO", "S", 1, 40}});
    Connection& c = testkit::db();
    c.exec(QStringLiteral("update servicomaster set situacao=1, documento=321, fechadopor='CAIXA1' where numero=:n"),
           {{QStringLiteral("n"), n}});
    // The two rows of branch 00001 add up to 83, the total of the order. The row of 99 has the
    // same document number but belongs to branch 00002 and must not print. The null due date must
    // come out as a blank column.
    c.exec(QStringLiteral("insert into caixaarquivo (documento, tipopagamento, valor, vencimento, CodigoFilial) values "
                          "(321, 'DH', 30, null, '00001'), (321, 'CR', 53, '2027-01-14', '00001'), "
                          "(321, 'CR', 99, '2027-01-14', '00002')"));
    DocumentoOficina d = dados(oficina::Tipo::Servico, n);
    // dados leaves this date empty for an order, so the finishing line needs it set by hand.
    d.data2 = QStringLiteral("15/12/2026");
    const QStringList p = relatorioOficina(d, todas(), moldura).pageLines(1);
    // An order words several lines differently from a quotation: the document number joins the
    // heading, the customer code is followed by spaces around the dash, the city moves to the
    // district line, and the column heading reads "Descricao" without accents. These lines are
    // compared exactly, so a change shared by both kinds has to respect the differences.
    EXPECT_EQ(p[2], "ORDEM DE SERVIÇO: " + QString::number(n) + "                 DOC: 321");
    EXPECT_EQ(p[4], QStringLiteral("Cliente : 7 - MARIA SILVA"));
    EXPECT_EQ(p[6], QStringLiteral("Bairro  : CENTRO CEP: 01000-000  Telefone:1199       CIDADE:"));
    EXPECT_EQ(p[7], QStringLiteral("CPF.....: 123.456.789-00    / CNPJ:"));
    EXPECT_EQ(p[13], QStringLiteral("         Abertura:  14/12/2026                   Usuário: ANA"));
    EXPECT_EQ(p[14], QStringLiteral("        Finalizacao: 15/12/2026 Por: CAIXA1      Vendedor...: 001 JOAO"));
    EXPECT_EQ(p[16], QStringLiteral("Codigo        Descricao                                  Quant.    Vlr.Unit  Subtotal"));
    const QStringList esperado = {
        QString(87, u'-'),
        "                                                           Total Pecas...:      50.00",
        "                                                           Total Serviços:      40.00",
        "                                                           Subtotal......:      90.00",
        "                                                           Desconto Pecas:       5.00",
        "                                                        Desconto Servicos:       2.00",
        "                                                           Total.........:      83.00",
        "Documento  Tipo          Valor           Vencimento",
        "321        DH            30.00",
        "321        CR            53.00           14/01/2027",
        "",
        " Garantia de 90 dias",
        " para pecas e servicos",
        " Obrigado pela preferencia",
        "",
    };
    // The closing block starts at index 21: 17 heading lines, two banners and two items come
    // before it.
    EXPECT_EQ(p.mid(21, esperado.size()), esperado);

    // Paid today: the lines of caixa; an open order: no payment table, the warranty at T+6.
    c.exec(QStringLiteral("insert into caixa (documento, tipopagamento, valor, CodigoFilial) values (321, 'DH', 83, '00001')"));
    // The archive rows are still in the table, but one row in caixa is enough for them to be left
    // out: a single line of 83.00 prints instead of the 30.00 and 53.00.
    EXPECT_EQ(relatorioOficina(dados(oficina::Tipo::Servico, n), todas(), moldura).pageLines(1).mid(28, 3),
              (QStringList{"Documento  Tipo          Valor           Vencimento", "321        DH            83.00", ""}));
    // Reopening sets the document number back to 0, so the rows stored under 321 no longer belong
    // to the order. The payment heading goes too, and the warranty follows the total after one
    // blank line.
    c.exec(QStringLiteral("update servicomaster set situacao=0, documento=0 where numero=:n"), {{QStringLiteral("n"), n}});
    EXPECT_EQ(relatorioOficina(dados(oficina::Tipo::Servico, n), todas(), moldura).pageLines(1).mid(27, 3),
              (QStringList{"                                                           Total.........:      83.00", "",
                           " Garantia de 90 dias"}));
}

} // namespace oficinatest
