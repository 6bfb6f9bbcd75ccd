// The open pre-sales list's work on the tables: marks and filters, the batch close (each pre-sale whole
// or not at all, never one another workstation holds), its findings, the DAV conversion, the manager's
// discount and the deletions with the stock reservations given back.

#include "pos/GravacaoVenda.h"
#include "sales_documents/PreVendasAbertas.h"
#include "sales_documents/tests/DocumentosTeste.h"

#include <gtest/gtest.h>

namespace prevendas_abertas_test {

using documentos_teste::DocumentosBase;
using documentos_teste::kFilial;
namespace pv = documentos::prevenda;

// The fixture writes three open pre-sales straight into contprevendas, vendaprevenda and
// caixaprevenda, and each test then calls the documentos::prevenda functions on the same
// connection and compares the resulting tables. linhas gives one text per row with the columns
// joined by spaces, so a null or empty column shows up as a bare space in the expected strings.
// Closing passes through the shared work tables vendas and caixas before the sale lands in
// contdocs, venda and caixa, which is why several tests check that the work tables end up empty.
// The recording hook is global state that outlives a test unless it is taken off.
class PreVendasAbertasTest : public DocumentosBase {
protected:
    void SetUp() override
    {
        // The base set-up has to run first: the two updates below change product and customer rows
        // that must already exist.
        DocumentosBase::SetUp();
        testkit::clearTables({"contprevendas", "vendaprevenda", "caixaprevenda", "contdav", "vendadav", "caixadav"});
        // A known reservation of 10 per product lets the deletion test read off what was given
        // back, for example 10 - 4 = 6 for A1.
        c.exec(QStringLiteral("update produtos set qtdprevenda=10"));
        // Credit of 100 and no restriction keep customer 7 free of findings until a test lowers
        // the credit or sets the restriction.
        c.exec(QStringLiteral("update clientes set credito=100, restritiva='N'"));
        // Pre-sales 11, 12, 13: 2 A1 (packing 2) and 1 B2 at 10, 30.00, paid 30 cash; 13 to customer 7 in
        // store credit.
        for (int n : {11, 12, 13})
            preVenda(n, n == 13 ? 7 : 0);
    }
    // Without this the hook that throws would stay installed and make closes in later tests fail.
    void TearDown() override { pos::definirPassoGravacaoParaTestes(nullptr); }

    // Writes one header, two item lines and one payment, all adding up to 30. Customer 0 gives a
    // blank name and a cash payment (DH); any other number gives MARIA and store credit (CR). The
    // header starts out marked and approved, so a test that needs an unmarked pre-sale must change
    // it itself.
    void preVenda(int n, int cliente)
    {
        const Params p{{QStringLiteral("n"), n}, {QStringLiteral("c"), cliente}};
        c.exec(QStringLiteral("insert into contprevendas (numero, codigofilial, data, operador, cliente, codigocliente, "
                              "vendedor, valor, marcado, status) values (:n, '00001', current_date, 'LUIS', "
                              "if(:c=0,'','MARIA'), :c, '001', 30, 'S', 'Aprovada')"),
               p);
        // A1 has quantity 2 in packing 2, so it stands for 4 units of stock, while its total stays
        // 2 x 10 = 20. This statement has no :c, hence its own parameter list with just the
        // number.
        c.exec(QStringLiteral("insert into vendaprevenda (id, nrcontrole, codigofilial, documento, codigo, produto, "
                              "quantidade, preco, total, embalagem, cancelado, tributacao) values "
                              "('BALCAO', 1, '00001', :n, 'A1', 'PRODUTO A1', 2, 10, 20, 2, 'N', '00'), "
                              "('BALCAO', 2, '00001', :n, 'B2', 'PRODUTO B2', 1, 10, 10, 1, 'N', '00')"),
               {{QStringLiteral("n"), n}});
        c.exec(QStringLiteral("insert into caixaprevenda (EnderecoIP, documento, tipopagamento, valor, vencimento, "
                              "codigocliente, vendedor, operador, dataexe, data) values ('BALCAO', :n, if(:c=0,'DH','CR'), "
                              "30, current_date, :c, '001', 'LUIS', current_date, current_date)"),
               p);
    }
    // Works on a copy, so changing the workstation here does not alter the session other calls
    // get.
    static Sessao estacao(const char* ip)
    {
        Sessao s = sessao();
        s.estacao = QString::fromLatin1(ip);
        return s;
    }
    // The window runs from 30 days ago to tomorrow, so rows dated today fall well inside it. Marks
    // and status are left at their defaults, and tests narrow them on the returned copy.
    pv::FiltroLista filtro(pv::Estado e = pv::Estado::Abertas)
    {
        pv::FiltroLista f;
        f.inicio = QDate::currentDate().addDays(-30);
        f.fim = QDate::currentDate().addDays(1);
        f.estado = e;
        return f;
    }
    // Keeps the order of the list, so comparing the result checks the sorting as well as the
    // selection.
    QStringList numeros(const DataSet& d)
    {
        QStringList l;
        for (int i = 0; i < d.recordCount(); ++i)
            l << d.field(i, QStringLiteral("numero")).asString();
        return l;
    }
};

TEST_F(PreVendasAbertasTest, MarcasEFiltros)
{
    // 13 becomes finished and unmarked. Together with the toggle on 12 below, this leaves 11 as
    // the one pre-sale both open and marked.
    c.exec(QStringLiteral("update contprevendas set finalizada='S', marcado='N' where numero=13"));
    // The fixture marks every header 'S', so the toggle turns 12 to 'N'.
    pv::alternarMarca(c, 12);
    pv::FiltroLista f = filtro();
    f.selecionadas = true;
    EXPECT_EQ(numeros(pv::listar(c, kFilial, f)), QStringList{"11"});
    // "Marcar Todos" marks the finished one too; the open filter still leaves it out.
    pv::marcarPeriodo(c, kFilial, f.inicio, f.fim, true);
    EXPECT_EQ(linhas("select group_concat(marcado order by numero) from contprevendas"), QStringList{"S,S,S"});
    EXPECT_EQ(numeros(pv::listar(c, kFilial, f)), (QStringList{"11", "12"}));
    EXPECT_EQ(numeros(pv::listar(c, kFilial, filtro(pv::Estado::Finalizadas))), QStringList{"13"});
    // The fixture's pre-sales are all 'Aprovada', so another status must empty the list even
    // though open, marked ones exist in the period.
    f.status = QStringLiteral("Orçamento");
    EXPECT_TRUE(pv::listar(c, kFilial, f).isEmpty());
    // A fresh filter is used because f still asks for marked rows with the other status. The first
    // row is 11, dated today, hence zero days.
    const DataSet d = pv::listar(c, kFilial, filtro());
    EXPECT_EQ(d.field(0, QStringLiteral("somavalor")).asString(), QStringLiteral("30.00"));
    EXPECT_EQ(d.field(0, QStringLiteral("dias")).asString(), QStringLiteral("0"));
    pv::marcarPeriodo(c, kFilial, f.inicio, f.fim, false);
    EXPECT_EQ(linhas("select group_concat(marcado order by numero) from contprevendas"), QStringList{"N,N,N"});
}

// Closes two of the three pre-sales and follows them through every table a sale touches, leaving
// 13 as the untouched control.
TEST_F(PreVendasAbertasTest, FechamentoGravaCadaPreVendaComoVenda)
{
    const pv::Fonte f;
    // The returned number is the new sale's document, and it ties together the rows checked in
    // contdocs, venda and caixa.
    const int d11 = pv::fecharPreVenda(c, f, sessao(), 11);
    const int d12 = pv::fecharPreVenda(c, f, sessao(), 12);
    EXPECT_GT(d12, d11);
    // The operator is ANA, from the session that closes, not LUIS, who took the pre-sale; the
    // seller is still the pre-sale's 001.
    EXPECT_EQ(linhas("select documento, prevendanumero, total, totalbruto, vendedor, operador, ncupomfiscal, "
                     "modeloDOCFiscal, dpfinanceiro, concluido from contdocs order by documento"),
              (QStringList{QStringLiteral("%1 11 30.00 30.00 001 ANA 000000 02 Venda S").arg(d11),
                           QStringLiteral("%1 12 30.00 30.00 001 ANA 000000 02 Venda S").arg(d12)}));
    EXPECT_EQ(linhas("select documento, codigo, quantidade from venda order by documento, codigo"),
              (QStringList{QStringLiteral("%1 A1 2.000").arg(d11), QStringLiteral("%1 B2 1.000").arg(d11),
                           QStringLiteral("%1 A1 2.000").arg(d12), QStringLiteral("%1 B2 1.000").arg(d12)}));
    EXPECT_EQ(linhas("select documento, tipopagamento, valor from caixa order by documento"),
              (QStringList{QStringLiteral("%1 DH 30.00").arg(d11), QStringLiteral("%1 DH 30.00").arg(d12)}));
    // Stock: 2 x packing 2 of A1 and 1 B2 per sale.
    EXPECT_EQ(linhas("select codigo, quantidade from produtos order by codigo"), (QStringList{"A1 92.00", "B2 98.00"}));
    // For 13 the finishing date is null, so the comparison yields null and prints as nothing. The
    // closed ones show no workstation either: the hold does not outlast the close.
    EXPECT_EQ(linhas("select numero, finalizada, datafinalizacao=current_date, estacaocaixa from contprevendas "
                     "order by numero"),
              (QStringList{"11 S 1 ", "12 S 1 ", "13 N  "}));
    // Rows left in the work tables would look like a sale in progress at this workstation.
    EXPECT_EQ(linhas("select (select count(*) from vendas), (select count(*) from caixas)"), QStringList{"0 0"});
    // Finished: not closed twice.
    EXPECT_THROW(pv::fecharPreVenda(c, f, sessao(), 11), DbError);
    // The refused second close of 11 must not leave a third document behind.
    EXPECT_EQ(linhas("select count(*) from contdocs"), QStringList{"2"});
}

TEST_F(PreVendasAbertasTest, FalhaNoMeioDeixaAPreVendaAbertaESemLinhas)
{
    const pv::Fonte f;
    // 11 is closed before the hook is installed, so the failure hits 12 alone and shows that an
    // earlier close survives it.
    pv::fecharPreVenda(c, f, sessao(), 11);
    // The hook receives the name of a recording step; throwing at "confirmacao" breaks off the
    // recording of 12 from inside.
    pos::definirPassoGravacaoParaTestes([](const QString& passo) {
        if (passo == QLatin1String("confirmacao"))
            throw DbError(1146, QStringLiteral("falha simulada"));
    });
    EXPECT_THROW(pv::fecharPreVenda(c, f, sessao(), 12), DbError);
    EXPECT_EQ(linhas("select prevendanumero from contdocs"), QStringList{"11"});
    // The pre-sale is open again with no holder, so it can be closed later.
    EXPECT_EQ(linhas("select numero, finalizada, estacaocaixa from contprevendas where numero=12"), QStringList{"12 N "});
    // The two rows in venda are the A1 and B2 lines of 11; nothing of 12 remains, in the work
    // tables or in processo.
    EXPECT_EQ(linhas("select (select count(*) from vendas), (select count(*) from caixas), (select count(*) from "
                     "venda), (select count(*) from processo)"),
              QStringList{"0 0 2 0"});
    // Only 11 has moved stock: 100 - 2 x 2 = 96 for A1 and 100 - 1 = 99 for B2.
    EXPECT_EQ(linhas("select codigo, quantidade from produtos order by codigo"), (QStringList{"A1 96.00", "B2 99.00"}));
}

TEST_F(PreVendasAbertasTest, OutraEstacaoComAPreVendaNaoDeixaFechar)
{
    // The other workstation's hold is built by hand from its two parts: its name in the header
    // and, below, a work row in caixas under that name.
    c.exec(QStringLiteral("update contprevendas set estacaocaixa='OUTRO' where numero=12"));
    c.exec(QStringLiteral("insert into caixas (EnderecoIP, documento, tipopagamento, valor) values ('OUTRO', 12, 'DH', 30)"));
    // The message is compared instead of just expecting a DbError, since an unrelated database
    // error would otherwise pass as the refusal.
    try {
        pv::fecharPreVenda(c, pv::Fonte{}, estacao("CX1"), 12);
        FAIL() << "fechada";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("A pré-venda 12 está sendo processada por outro terminal ou já foi finalizada !"));
    }
    // The refusal changes nothing: no document, no payment rows for CX1, and OUTRO still holds the
    // pre-sale.
    EXPECT_EQ(linhas("select (select count(*) from contdocs), (select count(*) from caixas where EnderecoIP='CX1'), "
                     "(select estacaocaixa from contprevendas where numero=12)"),
              QStringList{"0 0 OUTRO"});
}

TEST_F(PreVendasAbertasTest, ConstatacoesDoLote)
{
    // One A1 on hand less quantity 2 gives -1. Each pre-sale is measured against the same stock
    // and not on top of the one before, so all three report -1.
    c.exec(QStringLiteral("update produtos set quantidade=1 where codigo='A1'"));
    // Pre-sale 13 puts 30 on store credit, so a credit of 20 leaves 20 - 30 = -10. The customer is
    // also restricted, which must give a finding of its own.
    c.exec(QStringLiteral("update clientes set credito=20, restritiva='S' where Codigo=7"));
    const pv::Constatacoes r = pv::verificarLote(c, pv::Fonte{}, sessao(), pv::listar(c, kFilial, filtro()));
    EXPECT_TRUE(r.negativo);
    EXPECT_TRUE(r.saldo);
    EXPECT_TRUE(r.restricao);
    EXPECT_EQ(r.linhas, (QStringList{"Itens negativos - Pedido Nr.: 11", "Cod: A1 PRODUTO A1 Qtd. Apos Venda: -1.00000",
                                     "Itens negativos - Pedido Nr.: 12", "Cod: A1 PRODUTO A1 Qtd. Apos Venda: -1.00000",
                                     "Itens negativos - Pedido Nr.: 13", "Cod: A1 PRODUTO A1 Qtd. Apos Venda: -1.00000",
                                     "Saldo insuficiente : 7 - MARIA   Saldo: -10.00",
                                     "Situação restritiva : 7 - MARIA"}));
    // The check also writes to the item lines: each one gets the stock before and after, here 1 to
    // -1 for A1 and 100 to 99 for B2.
    EXPECT_EQ(linhas("select quantidadeanterior, quantidadeatualizada from vendaprevenda where documento=11 order by "
                     "nrcontrole"),
              (QStringList{"1.00000 -1.00000", "100.00000 99.00000"}));
    c.exec(QStringLiteral("update produtos set quantidade=100"));
    // Credit of exactly 30 against the 30 owed leaves a balance of zero, which is not a finding.
    c.exec(QStringLiteral("update clientes set credito=30, restritiva='N'"));
    const pv::Constatacoes limpo = pv::verificarLote(c, pv::Fonte{}, sessao(), pv::listar(c, kFilial, filtro()));
    EXPECT_TRUE(limpo.linhas.isEmpty());
    // The balance function takes its table from a fixed list only.
    EXPECT_THROW(c.scalar(QStringLiteral("select fSaldoCliente(13, 7, '', 'clientes')")), DbError);
}

TEST_F(PreVendasAbertasTest, TransformadaEmDavUmaVez)
{
    // A zero payment is added to 12 to show that the conversion leaves such rows out: caixadav
    // receives just the 30.00.
    c.exec(QStringLiteral("insert into caixaprevenda (EnderecoIP, documento, tipopagamento, valor) values ('BALCAO', 12, "
                          "'DH', 0)"));
    // The new number fills both numero and numeroDAVFilial. The checks below depend on it, so the
    // test stops if none was given.
    const int dav = pv::transformarEmDAV(c, estacao("CX1"), 12);
    ASSERT_GT(dav, 0);
    // The DAV belongs to the converting workstation CX1 but keeps LUIS as operator. The customer
    // is blank because 12 was created with customer 0.
    EXPECT_EQ(linhas("select enderecoip, numero=%1, numeroDAVFilial=%1, data=current_date, codigofilial, operador, "
                     "cliente, valor, vendedor, status, finalizada from contdav",
                     dav),
              QStringList{"CX1 1 1 1 00001 LUIS  30.0000 001 Aprovada N"});
    EXPECT_EQ(linhas("select documento=%1, id, codigo, quantidade from vendadav order by codigo", dav),
              (QStringList{"1 CX1 A1 2.00000", "1 CX1 B2 1.00000"}));
    EXPECT_EQ(linhas("select documento=%1, EnderecoIP, tipopagamento, valor from caixadav", dav),
              QStringList{"1 CX1 DH 30.00"});
    // The pre-sale records its DAV number. A second conversion returns 0, hands that number back
    // through jaTinha and creates nothing.
    EXPECT_EQ(linhas("select numeroDAVFilial=%1 from contprevendas where numero=12", dav), QStringList{"1"});
    EXPECT_EQ(linhas("select (select count(*) from vendas), (select count(*) from caixas)"), QStringList{"0 0"});
    int jaTinha = 0;
    EXPECT_EQ(pv::transformarEmDAV(c, estacao("CX1"), 12, &jaTinha), 0);
    EXPECT_EQ(jaTinha, dav);
    EXPECT_EQ(linhas("select count(*) from contdav"), QStringList{"1"});
}

TEST_F(PreVendasAbertasTest, DescontoGerencialNaLinhaMaisAntiga)
{
    // This second payment falls due 30 days later and already carries a discount of 3, so the test
    // shows both which line is chosen and what happens to the other's discount.
    c.exec(QStringLiteral("insert into caixaprevenda (EnderecoIP, documento, tipopagamento, valor, vrdesconto, "
                          "vencimento) values ('BALCAO', 11, 'CR', 20, 3, current_date + interval 30 day)"));
    // The header goes from 30 to 25. The cash line, due first, takes the whole 5; the later line
    // keeps its 20 but loses its old discount of 3.
    pv::descontoGerencialPreVenda(c, 11, Currency::fromUnits(5));
    EXPECT_EQ(linhas("select valor, desconto from contprevendas where numero=11"), QStringList{"25.0000 5.0000"});
    EXPECT_EQ(linhas("select tipopagamento, valor, vrdesconto from caixaprevenda where documento=11 order by vencimento"),
              (QStringList{"DH 25.00 5.00", "CR 20.00 0.00"}));
}

TEST_F(PreVendasAbertasTest, ExclusoesDevolvemAReserva)
{
    // 11: A1 2 x packing 2 = 4 reserved, B2 1; its lines entered at another workstation.
    EXPECT_TRUE(pv::excluir(c, sessao(), 11, true));
    // From the starting 10 of each: 10 - 4 = 6 for A1 and 10 - 1 = 9 for B2.
    EXPECT_EQ(linhas("select codigo, qtdprevenda from produtos order by codigo"), (QStringList{"A1 6.00", "B2 9.00"}));
    EXPECT_EQ(linhas("select (select count(*) from contprevendas where numero=11), (select count(*) from vendaprevenda "
                     "where documento=11), (select count(*) from caixaprevenda where documento=11)"),
              QStringList{"0 0 0"});
    EXPECT_EQ(linhas("select tabela, acao, usuario from auditoria"), QStringList{"venda Pre-venda Excluída Nr: 11 ANA"});
    // Without the reservation setting nothing is given back; a finished one is not deleted.
    EXPECT_TRUE(pv::excluir(c, sessao(), 12, false));
    c.exec(QStringLiteral("update contprevendas set finalizada='S' where numero=13"));
    EXPECT_FALSE(pv::excluir(c, sessao(), 13, true));
    EXPECT_EQ(linhas("select codigo, qtdprevenda from produtos order by codigo"), (QStringList{"A1 6.00", "B2 9.00"}));

    // "Excluir Todas": the open ones only, reservations and lines; the finished one keeps its lines.
    preVenda(14, 0);
    // Only 14 is left open, since 11 and 12 are gone and 13 is finished, so the count is 1. Its
    // reservation comes off too: 6 - 4 = 2 and 9 - 1 = 8.
    EXPECT_EQ(pv::excluirTodas(c, sessao()), 1);
    EXPECT_EQ(linhas("select codigo, qtdprevenda from produtos order by codigo"), (QStringList{"A1 2.00", "B2 8.00"}));
    EXPECT_EQ(linhas("select numero from contprevendas"), QStringList{"13"});
    EXPECT_EQ(linhas("select distinct documento from vendaprevenda"), QStringList{"13"});
    EXPECT_EQ(linhas("select distinct documento from caixaprevenda"), QStringList{"13"});
    // The single deletions above left audit rows as well, so the newest is picked by id.
    EXPECT_EQ(linhas("select acao from auditoria order by id desc limit 1"), QStringList{"Pre-vendas Excluídas: 1"});
}

} // namespace prevendas_abertas_test
