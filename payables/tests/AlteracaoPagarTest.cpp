// Correcting an open payable in the list's alteration panel: the road with keys and clicks, the
// checks in their order, and the rows that cannot be altered.

#include "payables/Alteracao.h"
#include "payables/screens/PainelAlteracao.h"
#include "payables/screens/T_frmContasaPagar.h"
#include "payables/tests/PagarFixture.h"
#include "platform/testkit/Usuario.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <functional>

using namespace pagartest;
using payables::CampoAlteracao;

// Adds to the base fixture what the alteration panel needs to classify a bill: two creditors, one
// sector with two sub-sectors and one bank account. The data is kept this small so that the tests
// can reach an entry with a single arrow key.
class AlteracaoPagarTest : public PagarTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first: the rows below refer to branch 00001, which is not inserted
        // here.
        PagarTest::SetUp();
        auto& c = testkit::db();
        c.exec(QStringLiteral("insert into fornecedores (empresa) values ('ACME'), ('NOVA')"));
        c.exec(QStringLiteral("insert into setorcp (codigofilial, codigo, descricao) values ('00001', '1', 'GERAL')"));
        // The two sub-sectors differ in contadebito: LUZ has 'N' and can be confirmed without a
        // bank account, AGUA has 'S' and demands one.
        c.exec(QStringLiteral("insert into subsetorcp (codigo, descricao, codigofilial, codigosetor, descricaosetor,"
                              " contadebito) values ('1', 'LUZ', '00001', '1', 'GERAL', 'N'),"
                              " ('2', 'AGUA', '00001', '1', 'GERAL', 'S')"));
        c.exec(QStringLiteral("insert into contasbanco (conta, banco) values ('1234-5', 'BANCO')"));
    }

    // Creates an open bill classified under sector 1 and sub-sector 1 (LUZ), so no bank account is
    // asked for at first. Returns the row's Codigo, because a test may change the document number
    // and still has to find the row.
    qint64 aberta(const char* documento, const char* valor = "80.00")
    {
        const qint64 k = conta(documento, valor, QDate(2026, 3, 5));
        testkit::db().exec(QStringLiteral("update contaspagar set codigoset = 1, codigosubset = 1, historico = 'LUZ"
                                          " DE MARCO' where Codigo = :k"),
                           {{QStringLiteral("k"), k}});
        return k;
    }
};

// The operator opens the panel on the current row, changes creditor, document, amount and sub-sector,
// is told the sub-sector wants a bank account, picks one, types a cheque and writes the row.
TEST_F(AlteracaoPagarTest, AnOpenBillIsCorrectedWithKeysAndClicks)
{
    const qint64 k = aberta("NF1");
    testkit::Responder resp;
    T_frmContasaPagar lista;
    testkit::mostrar(lista);
    // With a single bill in the list, the alteration can only be about NF1.
    ASSERT_EQ(lista.linhas().recordCount(), 1);
    auto* p = lista.pnlAltDoc;
    lista.DBGrid1->setFocus();
    testkit::clicar(lista.btAlterar);
    ASSERT_TRUE(p->isVisible());
    EXPECT_TRUE(resp.texts().isEmpty()) << resp.texts().join('|').toStdString();
    // While the panel is open the bar and the top are disabled, so the list cannot be changed
    // beneath it; they must be enabled again after the writing.
    EXPECT_FALSE(lista.pnlBarra->isEnabled());
    EXPECT_FALSE(lista.pnlTop->isEnabled());
    EXPECT_EQ(p->lblTitulo->text(), QStringLiteral("Alterando documento NF1"));
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("cboaltGrupo"));
    // The combos show "code - description"; nothing follows the dash here because the group has no
    // description in the test data.
    EXPECT_EQ(p->cboaltGrupo->currentText(), QStringLiteral("1 - "));
    EXPECT_EQ(p->cboSetorAlt->currentText(), QStringLiteral("1 - GERAL"));
    EXPECT_EQ(p->cbosubSetorAlt->currentText(), QStringLiteral("1 - LUZ"));
    EXPECT_EQ(p->cbomaos->currentText(), QStringLiteral("Não"));

    testkit::tecla(Qt::Key_Return); // the group stays
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("cboFilialAlt"));
    EXPECT_EQ(p->cboFilialAlt->count(), 2); // the group's branches
    testkit::tecla(Qt::Key_Return);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("cboEmpresa"));
    // Ctrl+A selects the old content, so that the typing replaces it and is not added to it. The
    // same is done for the document and the amount.
    testkit::tecla(Qt::Key_A, Qt::ControlModifier);
    testkit::digitarEnter(QStringLiteral("NOVA"));
    testkit::tecla(Qt::Key_A, Qt::ControlModifier);
    testkit::digitarEnter(QStringLiteral("nf2")); // upper case
    testkit::tecla(Qt::Key_A, Qt::ControlModifier);
    // Typed with a decimal comma; the query at the end reads it back as 95.50.
    testkit::digitarEnter(QStringLiteral("95,50"));
    // Enter alone keeps a field's value and moves on, so both dates and the sector stay as they
    // were.
    testkit::tecla(Qt::Key_Return); // document date
    testkit::tecla(Qt::Key_Return); // due date
    testkit::tecla(Qt::Key_Return); // sector
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("cbosubSetorAlt"));
    EXPECT_EQ(p->cbosubSetorAlt->itemText(0), QStringLiteral("2 - AGUA")); // the list by description
    // The bill starts on LUZ, the second entry; AGUA sorts before it, so one step up selects it.
    testkit::tecla(Qt::Key_Up);
    EXPECT_EQ(p->cbosubSetorAlt->currentText(), QStringLiteral("2 - AGUA"));
    // The bank fields open because AGUA has contadebito 'S'.
    EXPECT_TRUE(p->gbBanco->isEnabled());
    // First confirmation, with no account chosen yet: it is refused with one message and the focus
    // goes to the field that is missing.
    testkit::clicar(p->btconfAlt);
    EXPECT_EQ(resp.texts(), QStringList{QStringLiteral("Sub-setor necessita de uma conta para débito na quitação")});
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("cboContaBanco"));
    testkit::tecla(Qt::Key_Down); // the only account
    EXPECT_EQ(p->cboContaBanco->currentText(), QStringLiteral("1234-5"));
    testkit::clicarEm(p->txtChequeCad);
    testkit::digitar(QStringLiteral("123"));
    // texts() gathers the messages, so the earlier refusal is dropped before the next exact
    // comparison.
    resp.clear();
    testkit::clicar(p->btconfAlt);

    // The message names the document by its old number, NF1, although the row is now NF2. The two
    // spaces after "alterado" belong to the expected text.
    EXPECT_EQ(resp.texts(), QStringList{QStringLiteral("Documento NF1 alterado  com sucesso!")});
    // The row is read by its key and its columns are joined by spaces. Sector and sub-sector are
    // checked as name and code, and the history LUZ DE MARCO, which was not touched, must survive
    // the writing.
    EXPECT_EQ(linhas(QStringLiteral("select documento, empresa, valor, setor, codigoset, subsetor, codigosubset,"
                                    " contabancaria, cheque, recebida, quitado, historico from contaspagar"
                                    " where Codigo = :k"),
                     {{QStringLiteral("k"), k}}),
              QStringList{"NF2 NOVA 95.50 GERAL 1 AGUA 2 1234-5 123 N N LUZ DE MARCO"});
    EXPECT_FALSE(p->isVisible());
    EXPECT_TRUE(lista.pnlBarra->isEnabled());
    EXPECT_TRUE(p->txtChequeCad->text().isEmpty());
    // The list has been read again and the altered row is still the current one, now with its new
    // number.
    ASSERT_EQ(lista.linhaAtual(), 0);
    EXPECT_EQ(lista.linhas().field(0, QStringLiteral("documento")).asString(), QStringLiteral("NF2"));
}

// Calls validarAlteracao directly, without a screen. Each case spoils one thing in data that would
// otherwise pass and expects the message, its kind letter and the field to go to.
TEST_F(AlteracaoPagarTest, TheChecksComeInTheirOrder)
{
    // This base passes when the sub-sector needs no bank account. contaBancaria is left empty on
    // purpose: the case with contaDebito "S" changes nothing and fails for that reason alone.
    payables::DadosAlteracao base;
    base.grupo = QStringLiteral("1 - LOJAS");
    base.filial = QStringLiteral("00001 - MATRIZ");
    base.empresa = QStringLiteral("ACME");
    base.documento = QStringLiteral("NF1");
    base.valor = moeda("10");
    base.dataDocumento = QDate(2026, 3, 1);
    base.vencimento = QDate(2026, 3, 1); // equal to the document date: accepted
    base.setor = QStringLiteral("1 - GERAL");
    base.subsetor = QStringLiteral("1 - LUZ");
    base.conta = QStringLiteral("00001 GERAIS");
    base.subconta = QStringLiteral("00001 ENERGIA");

    // mudar spoils the copy; exigeDespesa and contaDebito go to the validator as they are; the
    // rest is the expected answer. A creditor of one blank counts as empty, and a due date of 28
    // February fails against a document date of 1 March.
    struct Caso {
        std::function<void(payables::DadosAlteracao&)> mudar;
        bool exigeDespesa;
        const char* contaDebito;
        const char* texto;
        char tipo;
        CampoAlteracao campo;
    } casos[] = {
        {[](auto& d) { d.grupo.clear(); }, false, "N", "Escolha o grupo!!", 'I', CampoAlteracao::Grupo},
        {[](auto& d) { d.filial.clear(); }, false, "N", "Escolha uma filial!!", 'I', CampoAlteracao::Filial},
        {[](auto& d) { d.empresa = QStringLiteral(" "); }, false, "N",
         "Nome da empresa não pode ser vazio. Verifique!!", 'I', CampoAlteracao::Empresa},
        {[](auto& d) { d.documento.clear(); }, false, "N", "Informe o número do documento!", 'I',
         CampoAlteracao::Documento},
        {[](auto& d) { d.valor = Currency(); }, false, "N", "Valor do documento não pode ser R$0,00. Verifique !", 'C',
         CampoAlteracao::Valor},
        {[](auto& d) { d.vencimento = QDate(2026, 2, 28); }, false, "N",
         "Data do vencimento precisa ser maior que data do documento. Verifique !", 'C', CampoAlteracao::Vencimento},
        {[](auto& d) { d.subsetor.clear(); }, false, "N", "Selecione setor e sub-setor para classificar a conta!", 'C',
         CampoAlteracao::Setor},
        {[](auto&) {}, false, "S", "Sub-setor necessita de uma conta para débito na quitação", 'C',
         CampoAlteracao::ContaBancaria},
        {[](auto& d) { d.subconta.clear(); }, true, "N", "Configuração só permite lançamento com conta e sub-conta !",
         'C', CampoAlteracao::Conta},
    };
    for (const Caso& c : casos) {
        // A fresh copy for each case, so that one case's damage does not reach the next.
        payables::DadosAlteracao d = base;
        c.mudar(d);
        const auto r = payables::validarAlteracao(d, c.exigeDespesa, QString::fromLatin1(c.contaDebito));
        // An empty result means that nothing was refused, so this must stop the test before r is
        // dereferenced below.
        ASSERT_TRUE(r) << c.texto;
        EXPECT_EQ(r->texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(r->tipo, QLatin1Char(c.tipo)) << c.texto;
        // The field is not always the one spoilt: an empty sub-sector points to Setor, and an
        // empty sub-account to Conta.
        EXPECT_EQ(r->campo, c.campo) << c.texto;
    }
    // With the account filled in, the same data passes even with both demands switched on.
    base.contaBancaria = QStringLiteral("1234-5");
    EXPECT_FALSE(payables::validarAlteracao(base, true, QStringLiteral("S")));
}

// A paid row opens for reading only, a cancelled one not at all; a row paid or cancelled by another
// workstation while the panel was open is not written.
TEST_F(AlteracaoPagarTest, PaidAndCancelledRowsAreNotAltered)
{
    // Three bills that start alike; the states are then set straight in the database, before the
    // screen reads them.
    const qint64 paga = aberta("PAGA");
    const qint64 cancelada = aberta("CANC");
    const qint64 livre = aberta("LIVRE");
    testkit::db().exec(QStringLiteral("update contaspagar set quitado = 'S' where Codigo = :k"),
                       {{QStringLiteral("k"), paga}});
    testkit::db().exec(QStringLiteral("update contaspagar set cancelado = 'S' where Codigo = :k"),
                       {{QStringLiteral("k"), cancelada}});
    testkit::Responder resp;
    T_frmContasaPagar lista;
    testkit::mostrar(lista);
    lista.cboSitDoc->setCurrentIndex(3); // "Todos": paid and open
    // The start date is moved back so that the bills of 5 March 2026 fall within the period.
    lista.dataI->setDate(QDate(2026, 1, 1));
    lista.btConsultaDiaClick();
    ASSERT_EQ(lista.linhas().recordCount(), 2);
    // Finds a row by its key, so the test does not depend on the list's order; gives -1 when the
    // bill is not listed.
    const auto linhaDe = [&](qint64 k) {
        for (int i = 0; i < lista.linhas().recordCount(); ++i)
            if (lista.linhas().field(i, QStringLiteral("Codigo")).asInteger() == k)
                return i;
        return -1;
    };
    resp.clear();
    lista.selecionar(linhaDe(paga));
    testkit::clicar(lista.btAlterar);
    EXPECT_EQ(resp.lastText(), QStringLiteral("O documento (PAGA) já foi quitado!\rNão é possível alterar um documento "
                                              "já quitado!"));
    // For a paid bill the message does not stop the panel from opening, but its confirm button is
    // disabled.
    EXPECT_TRUE(lista.pnlAltDoc->isVisible());
    EXPECT_FALSE(lista.pnlAltDoc->btconfAlt->isEnabled());
    // The panel is closed before going on, since it keeps the list's own controls disabled while
    // open.
    testkit::clicar(lista.pnlAltDoc->btFechar);
    EXPECT_FALSE(lista.pnlAltDoc->isVisible());

    lista.cboSitDoc->setCurrentIndex(2); // "Cancelados"
    lista.btConsultaDiaClick();
    lista.selecionar(linhaDe(cancelada));
    testkit::clicar(lista.btAlterar);
    EXPECT_EQ(resp.lastText(), QStringLiteral("O documento (CANC) está cancelado!\rImpossível alterar um documento "
                                              "cancelado!"));
    // Unlike the paid bill, the cancelled one gets only the message and no panel.
    EXPECT_FALSE(lista.pnlAltDoc->isVisible());

    lista.cboSitDoc->setCurrentIndex(3);
    lista.btConsultaDiaClick();
    lista.selecionar(linhaDe(livre));
    testkit::clicar(lista.btAlterar);
    // Still open at this point, so it can be confirmed; this sets it apart from the paid bill
    // above.
    EXPECT_TRUE(lista.pnlAltDoc->btconfAlt->isEnabled());
    // Another workstation pays it meanwhile.
    testkit::db().exec(QStringLiteral("update contaspagar set quitado = 'S' where Codigo = :k"),
                       {{QStringLiteral("k"), livre}});
    // The panel was opened while the bill was unpaid and its button is still enabled, so the
    // refusal has to come from the row's state at the time of writing.
    testkit::clicar(lista.pnlAltDoc->btconfAlt);
    EXPECT_EQ(resp.lastText(), QStringLiteral("Documento não foi alterado: ele foi quitado, cancelado ou excluído em "
                                              "outra estação. Atualize a lista."));
    // After the refusal the panel stays open, and the bill is still in the table under its number.
    EXPECT_TRUE(lista.pnlAltDoc->isVisible());
    EXPECT_EQ(contar(QStringLiteral("select count(*) from contaspagar where documento = 'LIVRE'")), 1);
}
