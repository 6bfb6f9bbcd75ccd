// Paying, reversing and cancelling payables driven as a person drives the list: three bills marked with
// F2 and paid with interest from a bank account by cheque in the payment panel, one of them reversed
// the same day, an open bill cancelled with its audit row.

#include "payables/screens/PainelQuitacao.h"
#include "payables/screens/T_frmContasaPagar.h"
#include "payables/tests/PagarFixture.h"
#include "core/DataModules.h"
#include "platform/testkit/FalhasProvocadas.h"
#include "platform/testkit/Usuario.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace pagartest;

class RoteiroQuitacaoTest : public PagarTest {
protected:
    void SetUp() override
    {
        PagarTest::SetUp();
        testkit::clearTables({"movcontasbanco", "dbpagamentos"});
        auto& c = testkit::db();
        c.exec(QStringLiteral("update senhas set outcontpagquitar = 'S' where operador = 'ANA'"));
        c.exec(QStringLiteral("insert into contasbanco (conta, banco) values ('1234-5', 'BANCO')"));
        c.exec(QStringLiteral(
            "insert into configfinanc (codigofilial, conta, subconta) values ('00001', '00009', '00001')"));
        c.exec(QStringLiteral(
            "insert into despesas (conta, codigofilial, descricao) values ('00009', '00001', 'FINANCEIRAS')"));
        c.exec(QStringLiteral("insert into despesasub (idconta, idsubconta, codigofilial, descricao, despesa) values"
                              " ('00009', '00001', '00001', 'JUROS PAGOS', 'S')"));
        for (const char* doc : {"NF1", "NF2", "NF3", "NF4"})
            conta(doc, "100.00", glb_data);
        c.exec(QStringLiteral("update contaspagar set conta = '00002', subconta = '00001', descricao = 'LUZ'"));
    }
};

TEST_F(RoteiroQuitacaoTest, TresContasPagasUmaEstornadaOutraCancelada)
{
    testkit::Responder resp;
    T_frmContasaPagar lista;
    testkit::mostrar(lista);
    ASSERT_EQ(lista.linhas().recordCount(), 4);

    lista.DBGrid1->setFocus();
    for (int i = 0; i < 3; ++i) {
        testkit::tecla(Qt::Key_F2);
        testkit::tecla(Qt::Key_Down);
    }
    testkit::clicar(lista.btQuitar);
    auto* p = lista.pnlQuitacao;
    ASSERT_TRUE(p->isVisible());
    EXPECT_EQ(testkit::focado(), p->VlrJuros);
    EXPECT_EQ(p->lblcontaj->text(), QStringLiteral("Conta : 00009 - FINANCEIRAS"));
    testkit::digitar(QStringLiteral("2,50"));
    testkit::tecla(Qt::Key_Tab); // "Lançar no caixa:" stays "Sim"
    testkit::tecla(Qt::Key_Tab);
    testkit::escolherComMouse(p->cboContaBanco2, QStringLiteral("1234-5"));
    testkit::clicarEm(p->txtChequeNumero);
    testkit::digitar(QStringLiteral("77"));
    testkit::clicar(p->BitBtn1);
    EXPECT_EQ(resp.texts(), (QStringList{QStringLiteral("Deseja Quitar os documentos selecionados ?"),
                                         QStringLiteral("3 documentos quitados com sucesso!")}));
    EXPECT_FALSE(p->isVisible());
    EXPECT_TRUE(p->VlrJuros->text().isEmpty());
    EXPECT_EQ(
        linhas(QStringLiteral("select documento, quitado, contabancaria, cheque from contaspagar order by Codigo")),
        (QStringList{"NF1 S 1234-5 77", "NF2 S 1234-5 77", "NF3 S 1234-5 77", "NF4 N  0"}));
    EXPECT_EQ(linhas(QStringLiteral("select valor, conta, sangria from movdespesas order by id_inc")),
              (QStringList{"100.00 00002 S", "100.00 00002 S", "100.00 00002 S", "2.50 00009 S"}));
    EXPECT_EQ(
        contar(QStringLiteral("select count(*) from movcontasbanco where historico like 'CP: %' and cheque = 77")), 3);
    EXPECT_EQ(linhas(QStringLiteral("select valor from dbpagamentos")), QStringList{"300.00"});

    // The paid bills are listed again with "Todos"; the first is reversed the same day.
    resp.clear();
    testkit::escolherAba(lista.PageControl1, QStringLiteral("Filtragem de documentos"));
    testkit::clicar(lista.btFiltraTodos);
    ASSERT_EQ(lista.linhas().recordCount(), 4);
    lista.DBGrid1->setFocus();
    testkit::tecla(Qt::Key_Home);
    ASSERT_EQ(lista.linhas().field(lista.linhaAtual(), QStringLiteral("documento")).asString(), QStringLiteral("NF1"));
    testkit::tecla(Qt::Key_F2);
    testkit::clicar(lista.btEstornar);
    EXPECT_EQ(resp.texts(), (QStringList{QStringLiteral("Deseja estornar o documento selecionado ?"),
                                         QStringLiteral("1 documento(s) estornado(s) com sucesso! ")}));
    EXPECT_EQ(linhas(QStringLiteral("select quitado from contaspagar where documento = 'NF1'")), QStringList{"N"});
    EXPECT_EQ(linhas(QStringLiteral("select valor from dbpagamentos order by inc")),
              (QStringList{"300.00", "-100.00"}));

    // The open list: NF1 and NF4. NF4 is cancelled.
    resp.clear();
    ASSERT_EQ(lista.linhas().recordCount(), 2);
    lista.DBGrid1->setFocus();
    testkit::tecla(Qt::Key_Down);
    testkit::tecla(Qt::Key_F2);
    testkit::clicar(lista.btCancelar);
    EXPECT_EQ(resp.texts(), (QStringList{QStringLiteral("Deseja Realmente cancelar o documento 'NF4' ?"),
                                         QStringLiteral("Documento 'NF4' cancelado com sucesso")}));
    EXPECT_EQ(linhas(QStringLiteral("select cancelado from contaspagar where documento = 'NF4'")), QStringList{"S"});
    EXPECT_EQ(linhas(QStringLiteral("select tabela, acao from auditoria")),
              QStringList{"Contas a pagar cancelamento de documento"});
}

// "Quitar" belongs to the payables cashier: without rotcaixaadm or outcontpag the button is disabled
// at show and neither its click nor its handler opens the payment panel.
TEST_F(RoteiroQuitacaoTest, SemDireitoDeCaixaNaoHaQuitacao)
{
    for (const char* direito : {"rotcaixaadm", "outcontpag"}) {
        SCOPED_TRACE(direito);
        testkit::db().exec(QStringLiteral("update senhas set rotcaixaadm = 'S', outcontpag = 'S', %1 = 'N' "
                                          "where operador = 'ANA'")
                               .arg(QLatin1String(direito)));
        testkit::Responder resp;
        T_frmContasaPagar lista;
        testkit::mostrar(lista);
        EXPECT_FALSE(lista.btQuitar->isEnabled());
        lista.DBGrid1->setFocus();
        testkit::tecla(Qt::Key_F2);
        // The button takes no click; its handler, reached any other way, opens nothing either.
        lista.btQuitarClick();
        EXPECT_FALSE(lista.pnlQuitacao->isVisible());
        EXPECT_EQ(contar(QStringLiteral("select count(*) from contaspagar where quitado = 'S'")), 0);
    }
    testkit::db().exec(QStringLiteral("update senhas set rotcaixaadm = 'S', outcontpag = 'S' where operador = 'ANA'"));
    T_frmContasaPagar lista;
    testkit::mostrar(lista);
    EXPECT_TRUE(lista.btQuitar->isEnabled());
}

// A database failure in the reversal or the cancellation gives the screen's own message and leaves the
// bill as it was.
TEST_F(RoteiroQuitacaoTest, FalhaDoBancoNoEstornoENoCancelamento)
{
    auto& c = testkit::db();
    c.exec(QStringLiteral("update contaspagar set quitado = 'S', dataPagamento = :d where documento = 'NF1'"),
           {{QStringLiteral("d"), glb_data}});
    c.exec(QStringLiteral("create trigger falha_contaspagar before update on contaspagar for each row "
                          "if new.quitado <> old.quitado or new.cancelado <> old.cancelado then "
                          "signal sqlstate '45000' set message_text = 'disco cheio'; end if"));
    struct Remover {
        ~Remover() { testkit::db().exec(QStringLiteral("drop trigger if exists falha_contaspagar")); }
    } remover;
    testkit::Responder resp;
    T_frmContasaPagar lista;
    testkit::mostrar(lista);
    testkit::escolherAba(lista.PageControl1, QStringLiteral("Filtragem de documentos"));
    testkit::clicar(lista.btFiltraTodos);
    lista.DBGrid1->setFocus();
    testkit::tecla(Qt::Key_Home);
    ASSERT_EQ(lista.linhas().field(lista.linhaAtual(), QStringLiteral("documento")).asString(), QStringLiteral("NF1"));
    testkit::tecla(Qt::Key_F2);
    testkit::clicar(lista.btEstornar);
    ASSERT_FALSE(resp.texts().isEmpty());
    EXPECT_TRUE(resp.lastText().startsWith(
        QStringLiteral("Impossível efetuar estorno. Tente novamente, ou entre em contacto com o suporte! \r\n")))
        << resp.lastText().toStdString();
    EXPECT_TRUE(resp.lastText().contains(QStringLiteral("disco cheio")));
    EXPECT_EQ(linhas(QStringLiteral("select quitado from contaspagar where documento = 'NF1'")), QStringList{"S"});

    resp.clear();
    testkit::tecla(Qt::Key_F2); // unmarks NF1
    testkit::tecla(Qt::Key_Down);
    testkit::tecla(Qt::Key_F2);
    const QString doc = lista.linhas().field(lista.linhaAtual(), QStringLiteral("documento")).asString();
    testkit::clicar(lista.btCancelar);
    EXPECT_EQ(resp.lastText(),
              QStringLiteral("Impossível efetuar cancelamento. Tente novamente, ou entre em contacto com o suporte! "
                             "\r\ndisco cheio"));
    EXPECT_EQ(linhas(QStringLiteral("select cancelado from contaspagar where documento = :d"),
                     {{QStringLiteral("d"), doc}}),
              QStringList{"N"});
}

// A bill without an expense account paid with "Lançar no caixa: Sim": refused with what is missing (and,
// where the bill's "Conta:" is greyed, the switch that enables it), nothing written; with "Não" it is
// paid outside the till.
TEST_F(RoteiroQuitacaoTest, ContaSemDespesaNaoSaiDoCaixaEmSilencio)
{
    auto& c = testkit::db();
    c.exec(QStringLiteral("update contaspagar set conta = '', subconta = '', descricao = '' where documento = 'NF2'"));
    testkit::Responder resp;
    T_frmContasaPagar lista;
    testkit::mostrar(lista);
    lista.DBGrid1->setFocus();
    testkit::tecla(Qt::Key_F2);
    testkit::tecla(Qt::Key_Down);
    testkit::tecla(Qt::Key_F2);
    testkit::clicar(lista.btQuitar);
    auto* p = lista.pnlQuitacao;
    testkit::tecla(Qt::Key_Tab); // "Lançar no caixa:" stays "Sim"
    const QString falta = QStringLiteral(
        "O documento NF2 (ACME) não tem conta de despesa, e sem ela o pagamento não é lançado no "
        "caixa.\r\rCadastre o plano de contas em 1 - Arquivos > 8 - Despesas > 1 - Plano de contas e "
        "informe a conta no documento (Alterar), ou escolha \"Lançar no caixa: Não\".");
    // A fresh shop: "despesacontasapagar" is "N", the bill's "Conta:" is greyed.
    testkit::clicar(p->BitBtn1);
    EXPECT_EQ(resp.texts(),
              QStringList{falta + QStringLiteral(
                                      "\r\rO campo \"Conta:\" do documento só fica habilitado com o parâmetro "
                                      "\"Escolher conta de despesa na inclusão do contas à pagar\" em S: 1 - "
                                      "Arquivos > 9 - Configurações > Configurações financeira e parâmetros, aba "
                                      "\"Contas a pagar\" (ou o botão \"Configurações\" de Alterar).")});
    EXPECT_TRUE(p->isVisible());
    // With the switch on the account can be chosen: the message says only what is missing.
    resp.clear();
    DataSet cf({{QStringLiteral("despesacontasapagar"), FieldType::String, 0}});
    cf.appendRow({QStringLiteral("S")});
    _dm().ClientDataSetCf = cf;
    testkit::clicar(p->BitBtn1);
    EXPECT_EQ(resp.texts(), QStringList{falta});
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(contar(QStringLiteral("select count(*) from movdespesas")), 0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from contaspagar where quitado = 'S'")), 0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from dbpagamentos")), 0);

    resp.clear();
    testkit::escolherComMouse(p->cbolancar, QStringLiteral("Não"));
    testkit::clicar(p->BitBtn1);
    EXPECT_EQ(resp.lastText(), QStringLiteral("2 documentos quitados com sucesso!"));
    EXPECT_EQ(linhas(QStringLiteral("select valor, conta, sangria from movdespesas")), QStringList{"100.00 00002 N"});
}

// A payment the server stops (another workstation holding the expense rows past the wait, the
// session killed while it waits, a row the server refuses) is told in Portuguese with the server's
// text after it; nothing is paid, the panel stays open and the list is read again without marks; the
// bill marked again and the same button pressed again pays it once.
TEST_F(RoteiroQuitacaoTest, QuitacaoParadaPeloServidorDitaEmPortugues)
{
    for (const testkit::FalhaProvocada& falha :
         testkit::falhasProvocadas(_dm2().ConnecDM2, QStringLiteral("movdespesas"), QStringLiteral("valor < 0"))) {
        SCOPED_TRACE(falha.nome);
        testkit::clearTables({"movdespesas", "dbpagamentos"});
        testkit::db().exec(QStringLiteral("update contaspagar set quitado = 'N'"));
        testkit::Responder resp;
        T_frmContasaPagar lista;
        testkit::mostrar(lista);
        testkit::clicarNaLinha(lista.DBGrid1, 0);
        testkit::tecla(Qt::Key_F2);
        testkit::clicar(lista.btQuitar);
        auto* p = lista.pnlQuitacao;
        ASSERT_TRUE(p->isVisible());
        falha.provocar();
        testkit::clicar(p->BitBtn1);
        falha.liberar();
        ASSERT_EQ(resp.texts().size(), 2) << resp.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(resp.lastText().startsWith(QStringLiteral("Erro ao quitar documento ") +
                                               testkit::fraseDaFalha(falha.tipo) +
                                               QStringLiteral("\r\rMensagem do servidor (")))
            << resp.lastText().toStdString();
        EXPECT_EQ(contar(QStringLiteral("select count(*) from contaspagar where quitado = 'S'")), 0);
        EXPECT_EQ(contar(QStringLiteral("select count(*) from movdespesas")), 0);
        EXPECT_EQ(contar(QStringLiteral("select count(*) from dbpagamentos")), 0);
        EXPECT_EQ(contar(QStringLiteral("select count(*) from contaspagar where marcado = 'X'")), 0);

        resp.clear();
        ASSERT_TRUE(p->isVisible());
        testkit::clicarNaLinha(lista.DBGrid1, 0);
        testkit::tecla(Qt::Key_F2);
        testkit::clicar(p->BitBtn1);
        EXPECT_EQ(resp.texts(), (QStringList{QStringLiteral("Deseja Quitar os documentos selecionados ?"),
                                             QStringLiteral("1 documentos quitados com sucesso!")}));
        EXPECT_FALSE(p->isVisible());
        EXPECT_EQ(contar(QStringLiteral("select count(*) from contaspagar where quitado = 'S'")), 1);
        EXPECT_EQ(linhas(QStringLiteral("select valor, sangria from movdespesas")), QStringList{"100.00 S"});
    }
}
