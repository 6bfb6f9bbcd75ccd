#pragma once
// The fixture of the sales-report tests: the seller fixture's branches and operators (ANA with the
// sales-report right), CSLL 9 % at the head office, and a small month of sale items at branch 00001
// (sold, returned, cancelled, below cost, with charges and discounts), one sale at branch 00002, one in
// November, one on the open day, and a loss, a donation-free bonus and a loss of another branch.
//
//   code  product  group/subgroup     section    supplier  items (closed days)
//   1     ARROZ    ALIMENTOS/GRAOS    MERCEARIA  F1        2 sold 12-10, 1 returned 12-12, 4 at 00002
//   2     FEIJAO   ALIMENTOS/GRAOS    MERCEARIA  F2        1 sold 12-11 below cost (seller 002), 5 cancelled
//   3     SABAO    LIMPEZA/PO         HIGIENE    F2        3 sold 12-11 by BIA on ECF 001 with charges

#include "core/DataModules.h"
#include "sales_reports/tests/VendasTestBase.h"

namespace vendastest {

class RelVendasTest : public VendasTest {
public:
    void SetUp() override
    {
        VendasTest::SetUp();
        testkit::clearTables(
            {"venda", "vendaarquivo", "produtosperdas", "classe", "configfinanc", "restricoesfiliais", "produtos"});
        Connection& c = testkit::db();
        c.exec(QStringLiteral("update senhas set relvendas = 'S', relacessorelmatriz = 'S' where operador = 'ANA'"));
        operador(QStringLiteral("BIA"), QStringLiteral("bia"), {});
        c.exec(QStringLiteral("insert into configfinanc (codigofilial, CSLL) values ('00001', 9)"));
        _dm().ClientDataSetCf = c.select(QStringLiteral("select * from configfinanc where codigofilial = '00001'"));
        c.exec(QStringLiteral("insert into classe (codigofilial, codigo, descricao) values "
                              "('00001', '0001', 'VAREJO'), ('00001', '0002', 'ATACADO')"));
        // filial, operador, data, codigo, produto, qtd, preco, custo, customedio, total, ratdesc, encargos,
        // cancelado, grupo, subgrupo, secao, fornecedor, cofins, classe, vendedor, ecfnumero, coo
        item("vendaarquivo", "00001", "ANA", "2026-12-10", "1", "ARROZ", 2, 10, 6, 5, 20, 0, 0, "N", "ALIMENTOS",
             "GRAOS", "MERCEARIA", "F1", 3, "0001", "001", "", "");
        item("vendaarquivo", "00001", "ANA", "2026-12-11", "2", "FEIJAO", 1, 8, 9, 9, 8, 1, 0, "N", "ALIMENTOS",
             "GRAOS", "MERCEARIA", "F2", 0, "0002", "002", "", "");
        item("vendaarquivo", "00001", "BIA", "2026-12-11", "3", "SABAO", 3, 5, 2, 2, 15, 0, 1.5, "N", "LIMPEZA", "PO",
             "HIGIENE", "F2", 0, "0002", "001", "001", "123");
        item("vendaarquivo", "00001", "ANA", "2026-12-12", "1", "ARROZ", -1, 10, 6, 5, -10, 0, 0, "N", "ALIMENTOS",
             "GRAOS", "MERCEARIA", "F1", 3, "0001", "001", "", "");
        item("vendaarquivo", "00001", "ANA", "2026-12-12", "2", "FEIJAO", 5, 8, 9, 9, 40, 0, 0, "S", "ALIMENTOS",
             "GRAOS", "MERCEARIA", "F2", 0, "0002", "001", "", "");
        item("vendaarquivo", "00002", "ANA", "2026-12-10", "1", "ARROZ", 4, 10, 6, 5, 40, 0, 0, "N", "ALIMENTOS",
             "GRAOS", "MERCEARIA", "F1", 3, "0001", "001", "", "");
        item("vendaarquivo", "00001", "ANA", "2026-11-01", "3", "SABAO", 1, 5, 2, 2, 5, 0, 0, "N", "LIMPEZA", "PO",
             "HIGIENE", "F2", 0, "0002", "001", "", "");
        item("venda", "00001", "ANA", "2026-12-14", "3", "SABAO", 1, 5, 2, 2, 5, 0, 0, "N", "LIMPEZA", "PO", "HIGIENE",
             "F2", 0, "0002", "001", "", "");
        c.exec(QStringLiteral(
            "insert into produtosperdas (codigofilial, codigo, produto, quantidade, custo, preco, customedio, tipo, data, "
            "operador, grupo, subgrupo, secao, fornecedor) values "
            "('00001', '1', 'ARROZ', 1, 6, 10, 5, 'P', '2026-12-09', 'ANA', 'ALIMENTOS', 'GRAOS', 'MERCEARIA', 'F1'), "
            "('00001', '1', 'ARROZ', 1, 6, 10, 5, 'B', '2026-12-09', 'ANA', 'ALIMENTOS', 'GRAOS', 'MERCEARIA', 'F1'), "
            "('00002', '1', 'ARROZ', 2, 6, 10, 5, 'D', '2026-12-09', 'ANA', 'ALIMENTOS', 'GRAOS', 'MERCEARIA', 'F1')"));
    }

    static void item(const char* tabela, const char* filial, const char* op, const char* data, const char* codigo,
                     const char* produto, double qtd, double preco, double custo, double customedio, double total,
                     double ratdesc, double encargos, const char* cancelado, const char* grupo, const char* subgrupo,
                     const char* secao, const char* fornecedor, double cofins, const char* classe, const char* vendedor,
                     const char* ecf, const char* coo)
    {
        const auto s = [](const char* t) { return QString::fromUtf8(t); };
        testkit::db().exec(
            QStringLiteral(
                "insert into %1 (codigofilial, operador, data, codigo, produto, quantidade, embalagem, preco, "
                "custo, customedio, total, ratdesc, rateioencargos, descontovalor, cancelado, grupo, subgrupo, "
                "secao, fornecedor, fabricante, situacao, cofins, pis, despesasacessorias, classe, vendedor, "
                "ecfnumero, coo, ccf, id, tipo, documento) values (:f, :o, :d, :c, :p, :q, 1, :pr, :cu, :cm, "
                ":t, :r, :e, 0, :ca, :g, :sg, :se, :fo, 'FAB', 'Normal', :co, 0, 0, :cl, :v, :ecf, :coo, "
                "'7', '192.168.0.10', '0 - Produto', 1)")
                .arg(s(tabela)),
            {{QStringLiteral("f"), s(filial)},      {QStringLiteral("o"), s(op)},
             {QStringLiteral("d"), s(data)},        {QStringLiteral("c"), s(codigo)},
             {QStringLiteral("p"), s(produto)},     {QStringLiteral("q"), qtd},
             {QStringLiteral("pr"), preco},         {QStringLiteral("cu"), custo},
             {QStringLiteral("cm"), customedio},    {QStringLiteral("t"), total},
             {QStringLiteral("r"), ratdesc},        {QStringLiteral("e"), encargos},
             {QStringLiteral("ca"), s(cancelado)},  {QStringLiteral("g"), s(grupo)},
             {QStringLiteral("sg"), s(subgrupo)},   {QStringLiteral("se"), s(secao)},
             {QStringLiteral("fo"), s(fornecedor)}, {QStringLiteral("co"), cofins},
             {QStringLiteral("cl"), s(classe)},     {QStringLiteral("v"), s(vendedor)},
             {QStringLiteral("ecf"), s(ecf)},       {QStringLiteral("coo"), s(coo)}});
    }

    // The period of the fixture's December at branch 00001.
    static vendasprodutos::Filtro dezembro()
    {
        vendasprodutos::Filtro f;
        f.inicio = QDate(2026, 12, 1);
        f.fim = QDate(2026, 12, 14);
        f.filial = QStringLiteral("00001");
        f.operadorLogado = QStringLiteral("ANA");
        f.filialLogada = QStringLiteral("00001");
        f.estacao = QStringLiteral("192.168.0.10");
        return f;
    }
};

} // namespace vendastest
