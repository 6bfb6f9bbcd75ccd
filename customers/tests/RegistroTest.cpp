// The quick look-up: its fields for a fixture of customers, spouses, guarantors, instalments, cheques
// and documents in both counting modes (domain), and the window driven by keys and clicks (the
// customer handed to the sale through the loyalty globals, the four beeps when nothing is found).

#include "Fixture.h"
#include "customers/Registro.h"
#include "customers/screens/T_FrmRegistro.h"
#include "fiscal/Som.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace clientes;
using namespace clientes_teste;
using namespace testkit;

namespace registro_teste {

// Fixture for the customer look-up. Around one customer, ANA, it builds related customers,
// instalments, cheques and documents, each row chosen to fall on one side of a counting rule.
// Domain tests pass the loyalty and interest rules directly, while the window tests rely on the
// parameters stored here, so both sets of figures have to stay equal.
class Registro : public ClientesTeste {
protected:
    void SetUp() override
    {
        ClientesTeste::SetUp();
        testkit::clearTables({"crmovclientes", "cheques", "contdocs"});
        direito("cliverdados");
        parametro("fatjurdia", QStringLiteral("1"));
        parametro("fatnrdias", QStringLiteral("5"));
        parametro("valorbonificaocartaofidelidade", QStringLiteral("100"));
        parametro("pontuacaobonificacaocartaofidelidade", QStringLiteral("10"));
        // The figures the tests derive from this row: 500 - 120 = 380 of credit left, and 250.00
        // on the card, which makes 20 points.
        ana = cliente({{QStringLiteral("nome"), QStringLiteral("ANA")},
                       {QStringLiteral("cpf"), QStringLiteral("11144477735")},
                       {QStringLiteral("telefone"), QStringLiteral("3333-1111")},
                       {QStringLiteral("cidade"), QStringLiteral("BELEM")},
                       {QStringLiteral("credito"), QStringLiteral("500")},
                       {QStringLiteral("debito"), QStringLiteral("120")},
                       {QStringLiteral("valorcartaofidelidade"), QStringLiteral("250")},
                       {QStringLiteral("datacadastro"), QStringLiteral("2020-03-01")}});
        // BETO is tied to ANA by CPF, as her spouse, and CARLA by her customer code, as guarantor.
        // A search by one key therefore finds only one of them. The tests expect their codes to be
        // ana + 1 and ana + 2, so the order of these inserts matters.
        cliente({{QStringLiteral("nome"), QStringLiteral("BETO")},
                 {QStringLiteral("cpfconj"), QStringLiteral("11144477735")}});
        cliente(
            {{QStringLiteral("nome"), QStringLiteral("CARLA")}, {QStringLiteral("cpfavalista"), QString::number(ana)}});
        // Exactly the grace days overdue (kept) and one day more (rewritten).
        for (const auto& [valor, dias] : {std::pair{"100", 5}, std::pair{"200", 6}})
            c.exec(QStringLiteral("insert into crmovclientes (codigo, valor, valoratual, vencimento, datacalcjuros, "
                                  "diasdecorrido, vrjuros, valorcorrigido) values (:c, :v, :v, "
                                  "date_sub(current_date, interval :d day), date_sub(current_date, interval :d day), "
                                  "0, 0, :v)"),
                   {{QStringLiteral("c"), ana},
                    {QStringLiteral("v"), QString::fromLatin1(valor)},
                    {QStringLiteral("d"), dias}});
        // Only branch 00001 cheques not yet due are summed: 80 + 45 = 125. The 30 is past due and
        // the 50 belongs to another branch. Returned cheques are counted whatever their due date,
        // which gives 2.
        c.exec(
            QStringLiteral("insert into cheques (codigofilial, cpf, vencimento, semfundo, valorcheque, cheque) values "
                           "('00001', '11144477735', date_add(current_date, interval 3 day), 'N', 80, 1),"
                           "('00001', '11144477735', date_sub(current_date, interval 3 day), 'N', 30, 2),"
                           "('00002', '11144477735', date_add(current_date, interval 3 day), 'N', 50, 3),"
                           "('00001', '11144477735', date_sub(current_date, interval 9 day), 'S', 40, 4),"
                           "('00001', '11144477735', date_add(current_date, interval 9 day), 'S', 45, 5)"));
        // Documents 1 and 2 are ANA's by customer code. Document 3 belongs to customer 99 but was
        // sold with ANA's card, so the two counting modes give different answers.
        c.exec(
            QStringLiteral("insert into contdocs (documento, codigocliente, data, total, codigofilial, dpfinanceiro, "
                           "cartaofidelidade) values "
                           "(1, :a, '2026-12-01', 100, '00001', 'Venda', '0'),"
                           "(2, :a, '2026-12-10', 50, '00002', 'Recebimento', '0'),"
                           "(3, 99, '2026-12-11', 300, '00001', 'Venda', :k)"),
            {{QStringLiteral("a"), ana}, {QStringLiteral("k"), QString::number(ana)}});
    }
    // Same values as the parameters stored in the set-up: 10 points per 100.00 here, and 1% a day
    // after 5 days of grace below.
    RegraFidelidade regra{Currency::fromUnits(100), Currency::fromUnits(10)};
    credito::Juros juros{Currency::fromUnits(1), 5};
    qint64 ana = 0;
};

// Searches for the same customer by CPF and by code, the second time counting by card, to show
// which fields change with the mode and which do not.
TEST_F(Registro, CamposDaPesquisaNosDoisModos)
{
    const ConsultaRegistro r = consultarRegistro(c, QStringLiteral("00001"), QStringLiteral("11144477735"),
                                                 ModoConsulta::Codigo, juros, regra);
    ASSERT_TRUE(r.encontrado);
    // By CPF the customer itself is listed too, with the spouse that names the CPF.
    EXPECT_EQ(r.relacionados,
              QStringList({QStringLiteral("%1 - ANA").arg(ana), QStringLiteral("%1 - BETO").arg(ana + 1)}));
    EXPECT_EQ(r.nome, QStringLiteral("ANA"));
    // Limit less debt: 500 - 120.
    EXPECT_EQ(r.saldo, Currency::fromUnits(380));
    EXPECT_EQ(*r.pontos, Currency::fromUnits(20)); // 2.5 steps round to 2
    // 100 + 200, the instalments' own values; the 12.00 of interest worked out by the same search
    // is left out.
    EXPECT_EQ(r.crediario, Currency::fromUnits(300));
    EXPECT_EQ(r.cheques, Currency::fromUnits(125)); // not yet due, returned or not
    EXPECT_EQ(r.chequesDevolvidos, 2);
    EXPECT_EQ(r.frequencia, 2);                        // receipts counted...
    // 100 / 2 = 50: the receipt of 50.00 raises the count but not the sum.
    EXPECT_EQ(*r.valorMedio, Currency::fromUnits(50)); // ...but not summed
    // The last purchase is the latest document of any kind, so here it is the receipt, made at the
    // other branch. The branch asked for does not limit it.
    EXPECT_EQ(r.valorUltimaCompra, Currency::fromUnits(50));
    EXPECT_EQ(r.dataUltimaCompra, QDate(2026, 12, 10));
    EXPECT_EQ(r.filialUltimaCompra, QStringLiteral("00002"));
    // Only the instalment more than the grace days overdue got its interest: 1% a day for 6 days.
    EXPECT_EQ(linhas(QStringLiteral("select cast(valoratual as decimal(9,2)), diasdecorrido, "
                                    "cast(vrjuros as decimal(9,2)), cast(valorcorrigido as decimal(9,2)) "
                                    "from crmovclientes order by valoratual")),
              QStringList({QStringLiteral("100.00 0 0.00 100.00"), QStringLiteral("200.00 6 12.00 212.00")}));

    const ConsultaRegistro k =
        consultarRegistro(c, QStringLiteral("00001"), QString::number(ana), ModoConsulta::Cartao, juros, regra);
    ASSERT_TRUE(k.encontrado);
    // By code: the guarantor naming the code is related, the customer itself is not.
    EXPECT_EQ(k.relacionados, QStringList({QStringLiteral("%1 - CARLA").arg(ana + 2)}));
    EXPECT_EQ(k.frequencia, 1); // the documents sold with his card, whoever their customer
    // Only document 3 carries the card, so the average is its whole 300.00.
    EXPECT_EQ(*k.valorMedio, Currency::fromUnits(300));
    EXPECT_EQ(k.valorUltimaCompra, Currency::fromUnits(50)); // still by customer code
}

// A customer with no documents and a rule not set. The average and the points are then absent, not
// zero, and must be tested before being read, while the last purchase is a plain zero.
TEST_F(Registro, SemDocumentosNemRegra)
{
    const qint64 novo = cliente({{QStringLiteral("nome"), QStringLiteral("DUDA")}});
    const ConsultaRegistro r = consultarRegistro(c, QStringLiteral("00001"), QString::number(novo),
                                                 ModoConsulta::Codigo, juros, RegraFidelidade{});
    ASSERT_TRUE(r.encontrado);
    EXPECT_EQ(r.frequencia, 0);
    EXPECT_FALSE(r.valorMedio.has_value());
    EXPECT_FALSE(r.pontos.has_value());
    EXPECT_EQ(r.valorUltimaCompra, Currency());
    EXPECT_TRUE(r.relacionados.isEmpty());
    EXPECT_FALSE(
        consultarRegistro(c, QStringLiteral("00001"), QStringLiteral("777"), ModoConsulta::Codigo, juros, regra)
            .algumEncontrado);
}

// Types the code, leaves the field with Tab to run the search, and accepts. The customer reaches
// the sale through two globals.
TEST_F(Registro, JanelaPorTeclasEntregaOClienteAVenda)
{
    Responder resp;
    // Emptied first, so that the value checked at the end can only come from accepting.
    glb_cartaoFidelidade.clear();
    T_FrmRegistro f;
    mostrar(f);
    ASSERT_EQ(nomeFocado(), QStringLiteral("txtCodigo"));
    digitar(QString::number(ana));
    tecla(Qt::Key_Tab);
    EXPECT_EQ(f.lblnome->text(), QStringLiteral("ANA"));
    EXPECT_EQ(f.lblbonus->text(), QStringLiteral("20"));
    EXPECT_EQ(f.txtCrediario->text(), QStringLiteral("300.00"));
    EXPECT_EQ(f.lblDevolvidos->text(), QStringLiteral("Qtd. Chs. devolvidos: 2"));
    // Two documents: the window starts out counting by customer code, not by card, which would
    // give one.
    EXPECT_EQ(f.txtfreq->text(), QStringLiteral("2"));
    EXPECT_EQ(f.MemRel->toPlainText(), QStringLiteral("%1 - CARLA").arg(ana + 2));
    clicar(f, QStringLiteral("Aceitar"));
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(glb_cartaoFidelidade, QString::number(ana));
    EXPECT_EQ(glb_nomeCartaoFidelidade, QStringLiteral("ANA"));
    EXPECT_TRUE(resp.texts().isEmpty());
}

// A failed search must leave the customer already chosen for the sale alone; only leaving by the
// cancel button forgets it.
TEST_F(Registro, NadaEncontradoBipaESairEsqueceOCliente)
{
    Responder resp;
    glb_cartaoFidelidade = QStringLiteral("5");
    // The list of beeps is kept outside the window, so earlier ones have to go before the exact
    // sequence is compared.
    fiscal::limparBipes();
    T_FrmRegistro f;
    mostrar(f);
    // The first nine digits call for the check digits 09, and the number ends in 01.
    digitar(QStringLiteral("12345678901")); // 11 characters: a CPF, wrong digits
    tecla(Qt::Key_Tab);
    EXPECT_EQ(resp.texts(), QStringList({QStringLiteral("CPF Errado !")}));
    EXPECT_EQ(fiscal::bipes(), (QList<QPair<int, int>>{{2450, 150}, {3000, 150}, {2000, 150}, {2450, 150}}));
    EXPECT_EQ(glb_cartaoFidelidade, QStringLiteral("5"));
    f.txtCodigo->setFocus();
    clicar(f, QStringLiteral("Sair e Cancelar"));
    EXPECT_TRUE(glb_cartaoFidelidade.isEmpty());
    EXPECT_EQ(f.result(), int(QDialog::Rejected));
}

// Without the right the search stops at a message and the fields keep their starting values.
TEST_F(Registro, SemDireitoNadaConsulta)
{
    Responder resp;
    // Overrides the right granted in the set-up, and must come before the window is used.
    direito("cliverdados", "N");
    T_FrmRegistro f;
    mostrar(f);
    digitar(QString::number(ana));
    tecla(Qt::Key_Tab);
    EXPECT_EQ(resp.texts(), QStringList({QStringLiteral("Sem permissão para ver dados de cliente !")}));
    // ANA would show 20 points here had the search gone ahead.
    EXPECT_EQ(f.lblbonus->text(), QStringLiteral("0"));
}

} // namespace registro_teste
