// The receivables by customer: which instalments each choice of the wizard keeps, the simple and detailed
// printouts (customer blocks with and without the register data, page breaks, two customers of one name,
// the largest debtors, averages and totals), and the wizard driven by keys with its refresh and refusals.

#include "analysis/ReceberPorCliente.h"
#include "analysis/screens/ImpressaoReceberCliente.h"
#include "analysis/screens/T_frmRelContRec.h"
#include "analysis/tests/ReceberTestBase.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <functional>

namespace {

using gerencial::FiltroReceberCliente;
using gerencial::TipoReceber;

class ReceberClienteTest : public receberteste::ReceberTest {
public:
    void SetUp() override
    {
        receberteste::ReceberTest::SetUp();
        auto& c = testkit::db();
        testkit::clearTables({"areas", "cobradores", "situacaocli"});
        c.exec(QStringLiteral("update senhas set relreceberanalcli = 'S' where operador = 'ANA'"));
        c.exec(QStringLiteral("delete from clientes"));
    }
    // A customer of the register.
    static void cliente(int codigo, const QString& nome, const QString& extra = QString())
    {
        testkit::db().exec(QStringLiteral("insert into clientes (Codigo, Nome) values (:c, :n)"),
                           {{QStringLiteral("c"), codigo}, {QStringLiteral("n"), nome}});
        if (!extra.isEmpty())
            testkit::db().exec(QStringLiteral("update clientes set ") + extra + QStringLiteral(" where Codigo = :c"),
                               {{QStringLiteral("c"), codigo}});
    }
    // An open instalment, its other columns set by `extra` ("col = value, ...").
    qint64 aberta(int cliente, int documento, int vencimentoEm, double valor, const QString& extra = QString())
    {
        receberteste::Parcela p;
        p.codigo = cliente;
        p.documento = documento;
        p.vencimentoEm = vencimentoEm;
        p.valoratual = valor;
        const qint64 inc = parcela(p);
        if (!extra.isEmpty())
            testkit::db().exec(QStringLiteral("update crmovclientes set ") + extra + QStringLiteral(" where inc = :i"),
                               {{QStringLiteral("i"), inc}});
        return inc;
    }
    static QStringList documentos(const DataSet& d)
    {
        QStringList l;
        for (int i = 0; i < d.recordCount(); ++i)
            l << d.field(i, QStringLiteral("documento")).asString();
        return l;
    }
    FiltroReceberCliente filtroDetalhado() const
    {
        FiltroReceberCliente f;
        f.detalhado = true;
        f.hoje = hoje;
        return f;
    }
    // The texts placed on a line of a page, left to right, blanks at their ends removed, joined by '|'.
    static QString textos(const report::Document& d, int pagina, int linha)
    {
        const report::TextReport grade; // 66 lines of 80 columns, as the reports
        std::vector<std::pair<double, QString>> v;
        for (const report::Op& op : d.pages.at(size_t(pagina - 1)).ops)
            if (const auto* t = std::get_if<report::TextOp>(&op))
                if (t->y > grade.yOfLine(linha) && t->y <= grade.yOfLine(linha + 1))
                    v.emplace_back(t->x, t->text.trimmed());
        std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        QStringList l;
        for (const auto& [x, texto] : v)
            l << texto;
        return l.join(u'|');
    }
    static QString textos(const report::TextReport& r, int pagina, int linha)
    {
        return textos(r.document(), pagina, linha);
    }
    static gerencial::Moldura moldura() { return gerencial::molduraDaSessao(QString(), QStringLiteral("00001")); }
    // Opens the wizard's preview into `doc` when it shows.
    static void capturar(testkit::Responder& r, report::Document& doc)
    {
        r.onDialog([&doc](QDialog& d) {
            doc = dynamic_cast<report::PreviewWindow&>(d).document();
            return int(QDialog::Accepted);
        });
    }
};

const QString regra = QString(80, u'-');

TEST_F(ReceberClienteTest, WhichInstalmentsEachChoiceKeeps)
{
    cliente(1, QStringLiteral("ANA"), QStringLiteral("codarea = '0001', situacao = 'Normal', cidade = 'SAO PAULO'"));
    cliente(2, QStringLiteral("BETO"), QStringLiteral("codarea = '0001', situacao = 'Normal', cidade = 'SAO PAULO'"));
    cliente(3, QStringLiteral("CAIO"), QStringLiteral("codarea = '0002', situacao = 'SPC', cidade = 'CAMPINAS',"
                                                      " datacobranca = date_add(current_date, interval 10 day)"));
    cliente(4, QStringLiteral("DUDA"), QStringLiteral("datacobranca = date_sub(current_date, interval 1 day)"));
    cliente(5, QStringLiteral("EDU")); // no do-not-charge-before date
    aberta(1, 1, -10, 100, QStringLiteral("diasdecorrido = 10, cobrador = '1'"));
    aberta(2, 2, 5, 100,
           QStringLiteral("vendedor = '002', classe = '0002', usuario = 'BIA', codigofilial = '00002', dpfinanceiro ="
                          " 'Crediario', cobrador = '2', spc = 'S', tipopagamento = 'BL', datacompra ="
                          " date_sub(current_date, interval 5 day)"));
    aberta(3, 3, -3, 100, QStringLiteral("diasdecorrido = 3"));
    aberta(4, 4, 40, 100);
    aberta(5, 5, -1, 100, QStringLiteral("diasdecorrido = 1"));
    aberta(1, 6, -20, 0);   // paid off
    aberta(99, 7, -20, 100); // no such customer

    struct Caso {
        const char* nome;
        std::function<void(FiltroReceberCliente&)> escolha;
        const char* documentos;
    };
    const std::vector<Caso> casos = {
        {"geral", [](FiltroReceberCliente&) {}, "1 2 3 4 5"},
        {"atrasados 5 dias", [](FiltroReceberCliente& f) { f.tipo = TipoReceber::Atrasado; f.diasAtraso = 5; }, "1"},
        {"atrasados 1 dia", [](FiltroReceberCliente& f) { f.tipo = TipoReceber::Atrasado; f.diasAtraso = 1; }, "1 3 5"},
        {"periodo de vencimento",
         [this](FiltroReceberCliente& f) {
             f.tipo = TipoReceber::Periodo;
             f.inicio = hoje;
             f.fim = hoje.addDays(30);
         },
         "2"},
        {"periodo de emissao",
         [this](FiltroReceberCliente& f) {
             f.tipo = TipoReceber::Periodo;
             f.porEmissao = true;
             f.inicio = hoje.addDays(-10);
             f.fim = hoje;
         },
         "2"},
        {"area", [](FiltroReceberCliente& f) { f.area = QStringLiteral("0002"); }, "3"},
        {"situacao", [](FiltroReceberCliente& f) { f.situacao = QStringLiteral("SPC"); }, "3"},
        {"exceto situacao",
         [](FiltroReceberCliente& f) {
             f.situacao = QStringLiteral("SPC");
             f.excetoSituacao = true;
         },
         "1 2 4 5"},
        {"cidade", [](FiltroReceberCliente& f) { f.cidade = QStringLiteral("CAMPINAS"); }, "3"},
        {"cidade com aspas", [](FiltroReceberCliente& f) { f.cidade = QStringLiteral("X' or 'a'='a"); }, ""},
        {"classe", [](FiltroReceberCliente& f) { f.classe = QStringLiteral("0002"); }, "2"},
        {"vendedor", [](FiltroReceberCliente& f) { f.vendedor = QStringLiteral("002"); }, "2"},
        {"operador", [](FiltroReceberCliente& f) { f.operador = QStringLiteral("BIA"); }, "2"},
        {"cobrador", [](FiltroReceberCliente& f) { f.cobrador = QStringLiteral("2"); }, "2"},
        {"setor", [](FiltroReceberCliente& f) { f.setor = QStringLiteral("Crediario"); }, "2"},
        {"boleto", [](FiltroReceberCliente& f) { f.boleto = true; }, "2"},
        {"spc", [](FiltroReceberCliente& f) { f.spc = true; }, "2"},
        {"filial", [](FiltroReceberCliente& f) { f.filial = QStringLiteral("00002"); }, "2"},
        {"sem pre-datados", [](FiltroReceberCliente& f) { f.preDatados = false; }, "1 2 4 5"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        FiltroReceberCliente f = filtroDetalhado();
        k.escolha(f);
        EXPECT_EQ(documentos(gerencial::receberPorCliente(testkit::db(), f)).join(u' '),
                  QString::fromLatin1(k.documentos));
        const gerencial::TotaisReceber t = gerencial::totaisReceber(testkit::db(), f);
        EXPECT_EQ(t.parcelas, QString::fromLatin1(k.documentos).split(u' ', Qt::SkipEmptyParts).size());
        EXPECT_EQ(t.capital, Currency::fromUnits(100 * t.parcelas));
    }
}

TEST_F(ReceberClienteTest, SimpleListByNameOrTheLargestDebtorsWithTheirOwnSums)
{
    cliente(1, QStringLiteral("ANA"));
    cliente(2, QStringLiteral("BETO"));
    cliente(3, QString(QStringLiteral("CAIO ")) + QString(45, u'X')); // a name reaching the capital column
    aberta(1, 1, -10, 100, QStringLiteral("vrjuros = 5"));
    aberta(2, 2, -10, 200, QStringLiteral("vrjuros = 10, jurosacumulado = 20"));
    aberta(2, 3, 10, 100);
    aberta(3, 4, 10, 250);
    FiltroReceberCliente f;
    f.hoje = hoje;
    gerencial::OpcoesReceberCliente o;
    const gerencial::TotaisReceber t = gerencial::totaisReceber(testkit::db(), f);
    EXPECT_EQ(t.capital, Currency::fromUnits(630));
    EXPECT_EQ(t.juros, Currency::fromUnits(35));

    const report::TextReport todos =
        gerencial::relatorioReceberSimples(moldura(), gerencial::receberPorCliente(testkit::db(), f), t, o);
    EXPECT_EQ(textos(todos, 1, 2), QStringLiteral("RELATORIO DE CONTAS A RECEBER : Geral - Simples|Data: ") +
                                       hoje.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(textos(todos, 1, 3), QStringLiteral("Usuario: ANA Filial:00001|Cidade: Todas|Hora:   10:20:30"));
    EXPECT_EQ(textos(todos, 1, 4), QStringLiteral("Vendedor: Todos  Op. venda:Todos"));
    EXPECT_EQ(textos(todos, 1, 9), QStringLiteral("1-ANA|100.00|5.00|105.00"));
    EXPECT_EQ(textos(todos, 1, 10), QStringLiteral("2-BETO|280.00|30.00|310.00"));
    EXPECT_EQ(textos(todos, 1, 11), QStringLiteral("3-CAIO ") + QString(42, u'X') + QStringLiteral("|250.00|0.00|250.00"));
    EXPECT_EQ(textos(todos, 1, 12), regra);
    EXPECT_EQ(textos(todos, 1, 13), QStringLiteral("Total do Capital ==>|630.00"));
    EXPECT_EQ(textos(todos, 1, 14), QStringLiteral("Total de Juros  ==>|35.00"));
    EXPECT_EQ(textos(todos, 1, 15), QStringLiteral("Total Geral a Receber ==>|665.00"));

    // The two largest debtors, largest first; the closing line sums only them.
    f.maioresDevedores = 2;
    o.maioresDevedores = 2;
    const report::TextReport maiores =
        gerencial::relatorioReceberSimples(moldura(), gerencial::receberPorCliente(testkit::db(), f), t, o);
    EXPECT_EQ(textos(maiores, 1, 9), QStringLiteral("2-BETO|280.00|30.00|310.00"));
    EXPECT_TRUE(textos(maiores, 1, 10).startsWith(QStringLiteral("3-CAIO")));
    EXPECT_EQ(textos(maiores, 1, 11), regra);
    EXPECT_EQ(textos(maiores, 1, 12), QStringLiteral("530.00|30.00|560.00"));
    EXPECT_EQ(textos(maiores, 1, 13), QString());

    // The header of a period, a city, a seller and an operator.
    gerencial::OpcoesReceberCliente p;
    p.tiporel = QStringLiteral("Periodo");
    p.inicio = QDate(2026, 3, 1);
    p.fim = QDate(2026, 3, 31);
    p.cidade = QStringLiteral("RECIFE");
    p.vendedor = QStringLiteral("001");
    p.operador = QStringLiteral("ANA");
    p.setor = QStringLiteral("Crediário Venda");
    const report::TextReport cab = gerencial::relatorioReceberSimples(moldura(), DataSet(), t, p);
    EXPECT_EQ(textos(cab, 1, 2).section(u'|', 0, 0), QStringLiteral("RELATORIO DE CONTAS A RECEBER : Periodo - Simples"));
    EXPECT_EQ(textos(cab, 1, 3), QStringLiteral("Usuario: ANA Filial:00001|Cidade: RECIFE|Hora:   10:20:30"));
    EXPECT_EQ(textos(cab, 1, 4),
              QStringLiteral("Periodo: 01/03/2026 ate 31/03/2026|Vendedor: 001 Op. venda:ANA"));
    EXPECT_EQ(textos(cab, 1, 5), QStringLiteral("Setor: Crediario Venda"));
}

TEST_F(ReceberClienteTest, ALongSimpleListBreaksAfterLine60AndTotalsGoOnTheNewPage)
{
    testkit::db().exec(QStringLiteral("insert into clientes (Codigo, Nome) select seq, concat('CLIENTE ', lpad(seq, 2, '0'))"
                                      " from seq_1_to_52"));
    testkit::db().exec(QStringLiteral("insert into crmovclientes (codigofilial, codigo, documento, vencimento, valor,"
                                      " valoratual) select '00001', seq, seq, current_date, 10, 10 from seq_1_to_52"));
    FiltroReceberCliente f;
    f.hoje = hoje;
    const report::TextReport r =
        gerencial::relatorioReceberSimples(moldura(), gerencial::receberPorCliente(testkit::db(), f),
                                           gerencial::totaisReceber(testkit::db(), f), {});
    ASSERT_EQ(r.page(), 2);
    EXPECT_TRUE(textos(r, 1, 60).startsWith(QStringLiteral("52-CLIENTE 52|")));
    EXPECT_EQ(textos(r, 1, 61), QString());
    EXPECT_EQ(textos(r, 2, 7).left(9), QStringLiteral("[COD-NOME"));
    EXPECT_EQ(textos(r, 2, 9), regra);
    EXPECT_EQ(textos(r, 2, 10), QStringLiteral("Total do Capital ==>|520.00"));
    EXPECT_EQ(textos(r, 2, 64), QStringLiteral("TOLV.net - Enterprise - 1.0|Pagina: 002"));
}

TEST_F(ReceberClienteTest, CustomerBlocksWithAndWithoutTheRegisterData)
{
    cliente(1, QStringLiteral("JOAO DA SILVA PEREIRA DOS SANTOS E OLIVEIRA"),
            QStringLiteral("endereco = 'RUA A', numero = '10', cidade = 'SAO PAULO', bairro = 'CENTRO', cep ="
                           " '01000-000', situacao = 'Normal', cpf = '111.111.111-11', telefone = '1111-1111',"
                           " telefone2 = '2222-2222', celular = '9999-9999'"));
    aberta(1, 101, -10, 100,
           QStringLiteral("vrjuros = 3.33, jurosacumulado = 0, diasdecorrido = 10, valor = 120, valorcorrigido = 103.33,"
                          " datacompra = '2026-01-05', vencimento = '2026-02-05'"));
    FiltroReceberCliente f = filtroDetalhado();
    const gerencial::TotaisReceber t = gerencial::totaisReceber(testkit::db(), f);
    const QString parcela = QStringLiteral("101|05/01/2026|05/02/2026|10|001|120.00|3.33|103.33");
    const QString subtotal = QStringLiteral("Total do Cliente ==>|100.00|3.33|103.33");
    struct Caso {
        bool dados;
        const char* apelido;
        QStringList linhas; // from line 9
    };
    const std::vector<Caso> casos = {
        {false, "", {regra, QStringLiteral("1- JOAO DA SILVA PEREIRA DOS SANTOS E|") + parcela, subtotal, regra}},
        {true,
         "",
         {regra, QStringLiteral("1- JOAO DA SILVA PEREIRA DOS SANTOS E OLIVEIRA"), QStringLiteral("Endereco: RUA A N.º 10"),
          QStringLiteral("Cidade: SAO PAULO Bairro: CENTRO CEP: 01000-000"),
          QStringLiteral("Sit: Normal CPF: 111.111.111-11 Tel: 1111-1111 - 2222-2222 - 9999-9999"), regra, parcela,
          subtotal, regra}},
        {true,
         "JOAOZINHO",
         {regra, QStringLiteral("1- JOAO DA SILVA PEREIRA DOS SANTOS E OLIVEIRA"), QStringLiteral("Apelido: JOAOZINHO"),
          QStringLiteral("Endereco: RUA A N.º 10"), QStringLiteral("Cidade: SAO PAULO Bairro: CENTRO CEP: 01000-000"),
          QStringLiteral("Sit: Normal CPF: 111.111.111-11 Tel: 1111-1111 - 2222-2222 - 9999-9999"), regra, parcela,
          subtotal, regra}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.apelido);
        testkit::db().exec(QStringLiteral("update clientes set apelido = :a"),
                           {{QStringLiteral("a"), QString::fromLatin1(k.apelido)}});
        gerencial::OpcoesReceberCliente o;
        o.dadosCliente = k.dados;
        const report::TextReport r =
            gerencial::relatorioReceberDetalhado(moldura(), gerencial::receberPorCliente(testkit::db(), f), t, o);
        EXPECT_EQ(textos(r, 1, 2), QStringLiteral("RELATORIO DE CONTAS A RECEBER : Geral - Detalhado|Data: ") +
                                       hoje.toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(textos(r, 1, 8), regra);
        for (int i = 0; i < k.linhas.size(); ++i)
            EXPECT_EQ(textos(r, 1, 9 + i), k.linhas.at(i)) << "line " << 9 + i;
        const int fim = 9 + int(k.linhas.size());
        EXPECT_EQ(textos(r, 1, fim), QStringLiteral("Media das parcelas sem juros ==>|100.00|Capital :R$100.00"));
        EXPECT_EQ(textos(r, 1, fim + 1), QStringLiteral("Media das parcelas + juros ==>|103.33|Juros :R$3.33"));
        EXPECT_EQ(textos(r, 1, fim + 2), QStringLiteral("Total :R$103.33"));
    }
}

TEST_F(ReceberClienteTest, DetailedBreaksByCustomerCodeAndAcrossPages)
{
    // Two customers of one name: a block and a subtotal each, though their due dates interleave.
    cliente(1, QStringLiteral("JOSE"));
    cliente(2, QStringLiteral("JOSE"));
    aberta(1, 11, -3, 10);
    aberta(2, 21, -2, 20);
    aberta(1, 12, -1, 30);
    FiltroReceberCliente f = filtroDetalhado();
    report::TextReport r = gerencial::relatorioReceberDetalhado(moldura(), gerencial::receberPorCliente(testkit::db(), f),
                                                                gerencial::totaisReceber(testkit::db(), f), {});
    EXPECT_TRUE(textos(r, 1, 10).startsWith(QStringLiteral("1- JOSE|11|")));
    EXPECT_TRUE(textos(r, 1, 11).startsWith(QStringLiteral("12|")));
    EXPECT_EQ(textos(r, 1, 12), QStringLiteral("Total do Cliente ==>|40.00|0.00|40.00"));
    EXPECT_EQ(textos(r, 1, 13), regra);
    EXPECT_TRUE(textos(r, 1, 14).startsWith(QStringLiteral("2- JOSE|21|")));
    EXPECT_EQ(textos(r, 1, 15), QStringLiteral("Total do Cliente ==>|20.00|0.00|20.00"));

    // With the register data: a customer of 60 instalments fills lines 15 to 60 of page 1, then its block
    // comes again on page 2. The third customer's block would pass line 60 from line 57: it starts a new
    // page instead of reaching the footer.
    testkit::db().exec(QStringLiteral("delete from crmovclientes"));
    cliente(3, QStringLiteral("ZECA"));
    testkit::db().exec(QStringLiteral("insert into crmovclientes (codigofilial, codigo, documento, vencimento, valor,"
                                      " valoratual) select '00001', 1, seq, date_add(current_date, interval seq day),"
                                      " 1, 1 from seq_1_to_60"));
    testkit::db().exec(QStringLiteral("insert into crmovclientes (codigofilial, codigo, documento, vencimento, valor,"
                                      " valoratual) select '00001', 2, 100 + seq, date_add(current_date, interval seq"
                                      " day), 1, 1 from seq_1_to_20"));
    aberta(3, 300, 1, 5);
    gerencial::OpcoesReceberCliente o;
    o.dadosCliente = true;
    r = gerencial::relatorioReceberDetalhado(moldura(), gerencial::receberPorCliente(testkit::db(), f),
                                             gerencial::totaisReceber(testkit::db(), f), o);
    ASSERT_EQ(r.page(), 3);
    EXPECT_EQ(textos(r, 1, 15).left(2), QStringLiteral("1|"));
    EXPECT_EQ(textos(r, 1, 60).left(3), QStringLiteral("46|"));
    EXPECT_EQ(textos(r, 1, 61), QString());
    EXPECT_EQ(textos(r, 2, 9), regra);
    EXPECT_EQ(textos(r, 2, 10), QStringLiteral("1- JOSE"));
    EXPECT_EQ(textos(r, 2, 15).left(3), QStringLiteral("47|"));
    EXPECT_EQ(textos(r, 2, 28).left(3), QStringLiteral("60|"));
    EXPECT_EQ(textos(r, 2, 29), QStringLiteral("Total do Cliente ==>|60.00|0.00|60.00"));
    EXPECT_EQ(textos(r, 2, 30), regra);
    EXPECT_EQ(textos(r, 2, 36).left(4), QStringLiteral("101|"));
    EXPECT_EQ(textos(r, 2, 55).left(4), QStringLiteral("120|"));
    EXPECT_EQ(textos(r, 2, 56), QStringLiteral("Total do Cliente ==>|20.00|0.00|20.00"));
    EXPECT_EQ(textos(r, 2, 57), QString());
    EXPECT_EQ(textos(r, 3, 9), regra);
    EXPECT_EQ(textos(r, 3, 10), QStringLiteral("3- ZECA"));
    EXPECT_EQ(textos(r, 3, 15).left(4), QStringLiteral("300|"));
    EXPECT_EQ(textos(r, 3, 16), QStringLiteral("Total do Cliente ==>|5.00|0.00|5.00"));
}

TEST_F(ReceberClienteTest, NoInstalmentPrintsOnlyHeaderAndFooter)
{
    FiltroReceberCliente f = filtroDetalhado();
    const report::TextReport r = gerencial::relatorioReceberDetalhado(
        moldura(), gerencial::receberPorCliente(testkit::db(), f), gerencial::totaisReceber(testkit::db(), f), {});
    ASSERT_EQ(r.page(), 1);
    for (int l = 9; l < 63; ++l)
        EXPECT_EQ(textos(r, 1, l), QString()) << l;
    EXPECT_EQ(textos(r, 1, 64), QStringLiteral("TOLV.net - Enterprise - 1.0|Pagina: 001"));
}

TEST_F(ReceberClienteTest, TheWizardByKeysPrintsTheLargestDebtorsAfterRefreshingMonthAndInterest)
{
    for (int i = 1; i <= 6; ++i)
        cliente(i, QStringLiteral("CLIENTE %1").arg(i));
    // Ten days late, interest counted from its due date: past the branch's 5 grace days.
    const qint64 atrasada = aberta(1, 1, -10, 100, QStringLiteral("datacalcjuros = vencimento"));
    for (int i = 2; i <= 6; ++i)
        aberta(i, i, 10, 10.0 * i);
    testkit::db().exec(QStringLiteral("update crmovclientes set mes = ''"));

    testkit::Responder resp;
    report::Document doc;
    capturar(resp, doc);
    T_frmRelContRec f;
    testkit::mostrar(f);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("rbGeral"));
    testkit::tecla(Qt::Key_A, Qt::AltModifier); // "&Avançar >>"
    EXPECT_EQ(f.lblPasso->text(), QStringLiteral("Assistente de Relatório - Passo 2"));
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("cboArea"));
    testkit::tecla(Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("cboFilial"));
    EXPECT_EQ(f.cboFilial->currentText(), QStringLiteral("00001 Matriz"));
    testkit::tecla(Qt::Key_Tab);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("cboOperador"));
    EXPECT_EQ(f.cboOperador->count(), 2); // "Todos" and the branch's operator
    testkit::tecla(Qt::Key_Tab);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("rbSimples"));
    testkit::tecla(Qt::Key_Tab); // "Imprimir dados do cliente" is off with "Simples"
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("chkPreDatados"));
    testkit::tecla(Qt::Key_Tab);
    testkit::tecla(Qt::Key_Space); // "Mostrar apenas os"
    testkit::tecla(Qt::Key_Tab);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("spnMaiores"));
    testkit::tecla(Qt::Key_A, Qt::ControlModifier);
    testkit::digitar(QStringLiteral("5"));
    EXPECT_EQ(linha(QStringLiteral("select mes from crmovclientes where inc = %1").arg(atrasada)), QString());
    testkit::tecla(Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(f.lblPasso->text(), QStringLiteral("Assistente de Relatório - Finalização"));
    EXPECT_EQ(f.btAvancar->text(), QStringLiteral("&Imprimir"));
    EXPECT_EQ(linha(QStringLiteral("select mes from crmovclientes where inc = %1").arg(atrasada)),
              QString::number(hoje.addDays(-10).month()));
    const QString resumo = f.memoResumo->toPlainText();
    EXPECT_TRUE(resumo.contains(QStringLiteral("Tipo de relatório: Geral")));
    EXPECT_TRUE(resumo.contains(QStringLiteral("Período: Indeterminado")));
    EXPECT_TRUE(resumo.contains(QStringLiteral("Dias de atraso: indederminado")));
    EXPECT_TRUE(resumo.contains(QStringLiteral("Modelo: Simples")));
    EXPECT_EQ(linha(QStringLiteral("select vrjuros from crmovclientes where inc = %1").arg(atrasada)),
              QStringLiteral("0.0000"));

    testkit::tecla(Qt::Key_I, Qt::AltModifier); // "&Imprimir"
    EXPECT_EQ(resp.texts(), QStringList());
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    // The grace refresh: 0.333 % a day over 10 days on 100.00.
    EXPECT_EQ(linha(QStringLiteral("select vrjuros from crmovclientes where inc = %1").arg(atrasada)),
              QStringLiteral("3.3300"));
    EXPECT_TRUE(textos(doc, 1, 2).startsWith(QStringLiteral("RELATORIO DE CONTAS A RECEBER : Geral - Simples|")));
    EXPECT_EQ(textos(doc, 1, 9), QStringLiteral("1-CLIENTE 1|100.00|3.33|103.33"));
    EXPECT_EQ(textos(doc, 1, 10), QStringLiteral("6-CLIENTE 6|60.00|0.00|60.00"));
    EXPECT_EQ(textos(doc, 1, 13), QStringLiteral("3-CLIENTE 3|30.00|0.00|30.00"));
    EXPECT_EQ(textos(doc, 1, 14), regra);
    EXPECT_EQ(textos(doc, 1, 15), QStringLiteral("280.00|3.33|283.33")); // the five listed, not the sixth
}

TEST_F(ReceberClienteTest, TheWizardByKeysPrintsLateInstalmentsInRouteOrderWithCustomerData)
{
    cliente(1, QStringLiteral("ANA"), QStringLiteral("estado = 'SP', cidade = 'SAO PAULO', sequenciarota = 2"));
    cliente(2, QStringLiteral("BIA"), QStringLiteral("estado = 'SP', cidade = 'SAO PAULO', sequenciarota = 1,"
                                                     " apelido = 'BIBI'"));
    cliente(3, QStringLiteral("CAIO"));
    aberta(1, 11, -10, 100, QStringLiteral("datacalcjuros = vencimento"));
    aberta(2, 21, -8, 50, QStringLiteral("datacalcjuros = vencimento"));
    aberta(3, 31, -2, 70, QStringLiteral("diasdecorrido = 2")); // two days late: under the five asked

    testkit::Responder resp;
    report::Document doc;
    capturar(resp, doc);
    T_frmRelContRec f;
    testkit::mostrar(f);
    EXPECT_FALSE(f.txtDias->isVisible());
    testkit::tecla(Qt::Key_Down); // "Atrasados"
    EXPECT_TRUE(f.rbAtrasados->isChecked());
    EXPECT_TRUE(f.txtDias->isVisible());
    testkit::tecla(Qt::Key_Tab);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtDias"));
    EXPECT_EQ(f.txtDias->text(), QStringLiteral("1"));
    testkit::tecla(Qt::Key_A, Qt::ControlModifier);
    testkit::digitar(QStringLiteral("1.5"));
    testkit::tecla(Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(resp.texts(),
              QStringList{QStringLiteral("Digite um número inteiro em \"quantidade de dias em atraso\" !")});
    EXPECT_EQ(f.ProximoPasso, 1);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtDias"));
    testkit::tecla(Qt::Key_A, Qt::ControlModifier);
    testkit::digitar(QStringLiteral("5"));
    testkit::tecla(Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(f.ProximoPasso, 2);
    testkit::tecla(Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("cboFilial"));
    testkit::tecla(Qt::Key_Tab);
    testkit::tecla(Qt::Key_Tab);
    testkit::tecla(Qt::Key_Down); // "Detalhado"
    EXPECT_TRUE(f.rbDetalhado->isChecked());
    testkit::tecla(Qt::Key_Tab);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("chkDadosCliente"));
    testkit::tecla(Qt::Key_Space);
    testkit::tecla(Qt::Key_Tab);
    testkit::tecla(Qt::Key_Tab); // the largest debtors are off with "Detalhado"
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("chkRota"));
    testkit::tecla(Qt::Key_Space);
    testkit::tecla(Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(f.ProximoPasso, 4);
    EXPECT_TRUE(f.memoResumo->toPlainText().contains(QStringLiteral("Dias de atraso: 5")));
    testkit::tecla(Qt::Key_Escape); // "< < Voltar"
    EXPECT_EQ(f.ProximoPasso, 3);
    EXPECT_EQ(f.btAvancar->text(), QStringLiteral("&Avançar >>"));
    testkit::tecla(Qt::Key_A, Qt::AltModifier);
    testkit::tecla(Qt::Key_I, Qt::AltModifier);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_TRUE(textos(doc, 1, 2).startsWith(QStringLiteral("RELATORIO DE CONTAS A RECEBER : Atrasado - Detalhado|")));
    EXPECT_EQ(textos(doc, 1, 4), QStringLiteral("Qtd. dias inadimplencia: 5|Vendedor: Todos  Op. venda:Todos"));
    // BIA comes first on the route; CAIO is not late enough.
    EXPECT_EQ(textos(doc, 1, 10), QStringLiteral("2- BIA"));
    EXPECT_EQ(textos(doc, 1, 11), QStringLiteral("Apelido: BIBI"));
    EXPECT_TRUE(textos(doc, 1, 16).startsWith(QStringLiteral("21|")));
    EXPECT_EQ(textos(doc, 1, 17), QStringLiteral("Total do Cliente ==>|50.00|1.33|51.33"));
    EXPECT_EQ(textos(doc, 1, 19), QStringLiteral("1- ANA"));
    EXPECT_TRUE(textos(doc, 1, 24).startsWith(QStringLiteral("11|")));
    EXPECT_EQ(textos(doc, 1, 25), QStringLiteral("Total do Cliente ==>|100.00|3.33|103.33"));
    EXPECT_EQ(textos(doc, 1, 27), QStringLiteral("Media das parcelas sem juros ==>|75.00|Capital :R$150.00"));
}

TEST_F(ReceberClienteTest, TheWizardByMouseRefillsTheDaysAndRefusesWithoutTheRight)
{
    testkit::Responder resp;
    {
        T_frmRelContRec f;
        testkit::mostrar(f);
        testkit::clicarEm(f.rbAtrasados);
        testkit::clicarEm(f.txtDias);
        testkit::tecla(Qt::Key_Backspace);
        testkit::clicarEm(f.rbPeriodo); // leaving the field empty puts 1 back
        EXPECT_EQ(f.txtDias->text(), QStringLiteral("1"));
        EXPECT_TRUE(f.DataI->isVisible());
        EXPECT_EQ(f.DataI->date(), hoje);
        EXPECT_EQ(f.DataF->date(), hoje.addDays(30));
        testkit::clicar(f, QStringLiteral("Avançar >>"));
        EXPECT_EQ(f.ProximoPasso, 2);
        testkit::clicar(f, QStringLiteral("< < Voltar"));
        EXPECT_EQ(f.ProximoPasso, 1);
        EXPECT_FALSE(f.btVoltar->isVisible());
        testkit::tecla(Qt::Key_Escape); // on the first step Escape closes
        EXPECT_EQ(f.result(), int(QDialog::Rejected));
        EXPECT_FALSE(f.isVisible());
    }
    EXPECT_EQ(resp.texts(), QStringList());

    glb_operador = QStringLiteral("BIA");
    T_frmRelContRec f;
    testkit::mostrar(f);
    EXPECT_EQ(resp.texts(), QStringList{QStringLiteral("Acesso negado !")});
    EXPECT_EQ(resp.messages().back().tipo, QChar(u'C'));
    EXPECT_FALSE(f.btAvancar->isEnabled());
    testkit::tecla(Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(f.ProximoPasso, 1);
}

TEST_F(ReceberClienteTest, ADatabaseFailureWhilePrintingLeavesTheWizardOnItsLastStep)
{
    cliente(1, QStringLiteral("ANA"));
    aberta(1, 1, -10, 100);
    testkit::Responder resp;
    report::Document doc;
    T_frmRelContRec f;
    testkit::mostrar(f);
    for (int i = 0; i < 3; ++i)
        testkit::tecla(Qt::Key_A, Qt::AltModifier);
    ASSERT_EQ(f.ProximoPasso, 4);
    testkit::db().exec(QStringLiteral("rename table clientes to clientes_fora"));
    testkit::tecla(Qt::Key_I, Qt::AltModifier);
    testkit::db().exec(QStringLiteral("rename table clientes_fora to clientes"));
    ASSERT_EQ(resp.messages().size(), 1u);
    EXPECT_TRUE(resp.lastText().contains(QStringLiteral("clientes"))) << resp.lastText().toStdString();
    EXPECT_EQ(resp.dialogCount(), 0); // no preview
    EXPECT_FALSE(f.PainelEspera->isVisible());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.ProximoPasso, 4);
    capturar(resp, doc);
    testkit::tecla(Qt::Key_I, Qt::AltModifier);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(textos(doc, 1, 9), QStringLiteral("1-ANA|100.00|0.00|100.00"));
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
}

} // namespace
