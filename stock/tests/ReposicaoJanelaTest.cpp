// The replenishment windows driven as a person drives them: a new document carrying goods to the
// shelves and one product back, the refusals of the entry, the closing released by a supervisor and
// the printout; the consult of the closed items with a remark and its printout; the three
// deposit/shelf reports.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "core/access/screens/T_FrmLogon.h"
#include "core/access/tests/RespostaLiberacao.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"
#include "stock/screens/T_frmRelDepPrat.h"
#include "stock/screens/T_frmRelReposicao.h"
#include "stock/screens/T_frmReposicao.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace reposicao_janela_test {

using namespace testkit;

// Answers the next preview with its first page's lines.
void lerPrevia(Responder& r, QStringList& pagina)
{
    // pagina is held by reference and filled later, when the preview opens, so the caller's list
    // must outlive the click that prints. The cast throws if the next dialog isn't a preview.
    r.onDialog([&pagina](QDialog& d) {
        pagina = dynamic_cast<report::PreviewWindow&>(d).document().textPages.at(0);
        return 0;
    });
}

// Puts three products, two branches and two users in the database for windows that take their
// branch, user and date from globals. ANA lacks the estprat right and SUP has it, so closing a
// document or printing the deposit report as ANA brings up the release dialog unless a test grants
// her the right.
class ReposicaoJanelaTest : public ::testing::Test {
public:
    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        glb_filial = QStringLiteral("00001");
        glb_tabelaProdutos = QStringLiteral("produtos");
        glb_operador = QStringLiteral("ANA");
        glb_ip = QStringLiteral("10.0.0.8");
        glb_data = QDate(2026, 12, 14);
        // senhas and restricoes are cleared along with the stock tables because rights left by
        // another test would change which actions need a release.
        testkit::clearTables({"produtos", "produtosfilial", "contreposicao", "reposicao", "filiais", "senhas",
                              "auditoria", "restricoes"});
        acesso::setSenhaRapidaParaTestes(true);
        c.exec(QStringLiteral("insert into filiais (codigofilial, fantasia, descricao) values "
                              "('00001', 'LOJA CENTRO', 'CENTRO'), ('00002', 'LOJA BAIRRO', 'BAIRRO')"));
        c.exec(QStringLiteral("insert into senhas (operador, codigofilial, senha, estprat) values "
                              "('ANA', '00001', '', 'N'), ('SUP', '00001', '', 'S')"));
        // The insert above leaves the password empty; this call stores it through the program's
        // own routine, so the release dialog can check "sup1" against it.
        acesso::gravarSenha(c, QStringLiteral("SUP"), QStringLiteral("sup1"));
        // In each product the shelves and the deposit add up to the total: 2 + 8 = 10, 3 + 3 = 6,
        // 0 + 4 = 4. SAL has nothing on the shelves, so no return of it can be accepted.
        c.exec(QStringLiteral(
            "insert into produtos (codigo, codigofilial, descricao, quantidade, qtdprateleiras, qtddeposito) values "
            "('1', '00001', 'ARROZ', 10, 2, 8), ('2', '00001', 'FEIJAO', 6, 3, 3), ('3', '00001', 'SAL', 4, 0, 4)"));
    }
    Connection& c = testkit::db();
};

// Follows one document through its whole life. The steps depend on each other: the keys go to
// whichever field has the focus, so each focus check also guards the typing after it.
TEST_F(ReposicaoJanelaTest, AbastecerRetornarEncerrarImprimir)
{
    Responder r;
    T_frmReposicao w;
    mostrar(w);
    // With no documents yet the window proposes 1, padded to five digits.
    EXPECT_EQ(w.txtnumero->text(), QStringLiteral("00001"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtnumero"));
    clicar(w, QStringLiteral("Criar Nova"));
    // The number is read back from the table because the proposed one isn't binding. The table was
    // cleared, so this is its single row.
    const qint64 n = c.scalar(QStringLiteral("select numero from contreposicao")).toLongLong();
    const QString numero = QString::number(n).rightJustified(5, u'0');
    EXPECT_EQ(w.txtnumero->text(), numero);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
    EXPECT_FALSE(w.btImprimir->isEnabled());

    // 5 of product 1 to the shelves, with a remark; 2 of product 2 back to the deposit.
    digitarEnter(QStringLiteral("1"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtqtd"));
    // The field is prefilled with the product's total, 10, while the label shows the deposit's 8.
    // Typing 5 replaces the prefilled value, as the 5.00 stored below shows.
    EXPECT_EQ(w.txtqtd->text(), QStringLiteral("10.00"));
    EXPECT_EQ(w.lblDeposito->text(), QStringLiteral("8.00"));
    digitar(QStringLiteral("5"));
    clicarEm(w.txtObs);
    digitar(QStringLiteral("corredor 3"));
    clicar(w, QStringLiteral("OK"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
    EXPECT_EQ(w.txtqtd->text(), QStringLiteral("0.00"));
    digitarEnter(QStringLiteral("2"));
    // A negative quantity takes goods from the shelves back to the deposit.
    digitar(QStringLiteral("-2"));
    clicar(w, QStringLiteral("OK"));
    EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join(u'|').toStdString();

    // The refusals, each leaving the focus in the code.
    struct {
        const char* codigo;
        const char* qtd;
        QString texto;
    } recusas[] = {
        {"3", "-1", QStringLiteral("Quantidade de retorno maior que a disponível na prateleira!")},
        {"1", "9", QStringLiteral("Quantidade digitada maior que a disponível no depósito: 8")},
        {"2", "1", QStringLiteral("Código já incluído !")},
    };
    for (const auto& k : recusas) {
        // Empties the recorded messages so the comparison below sees this case's refusal alone.
        r.clear();
        digitarEnter(QString::fromLatin1(k.codigo));
        digitar(QString::fromLatin1(k.qtd));
        clicar(w, QStringLiteral("OK"));
        EXPECT_EQ(r.texts(), QStringList{k.texto});
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
        // The refused code stays in the field; without clearing it the next case would type after
        // it.
        clicarEm(w.txtcodigo);
        tecla(Qt::Key_A, Qt::ControlModifier);
        tecla(Qt::Key_Delete);
    }
    clicar(w, QStringLiteral("Cancelar"));
    // Two rows prove that the refused entries stored nothing. The second item carries the remark
    // typed for the first, because the remark is kept between items while code and quantity are
    // reset.
    EXPECT_EQ(linhas(c, QStringLiteral("select numero, codigo, quantidade, operador, codigofilial, observacao, "
                                       "encerrada from reposicao order by inc")),
              (QStringList{QString::number(n) + QStringLiteral(" 1 5.00 ANA 00001 corredor 3 N"),
                           QString::number(n) + QStringLiteral(" 2 -2.00 ANA 00001 corredor 3 N")}));

    // The closing, released by the supervisor.
    r.clear();
    // ANA has no estprat right, so the closing asks for a release; this answers that dialog as SUP
    // and must be registered before the click.
    r.onDialog([](QDialog& d) { return accesstest::liberarComo(d, QStringLiteral("SUP"), QStringLiteral("sup1")); });
    clicar(w, QStringLiteral("Encerrar"));
    EXPECT_EQ(r.texts(),
              (QStringList{QStringLiteral("Deseja realmente encerrar ?"), QStringLiteral("Finalizada com sucesso!")}));
    // The shelves go from 2 to 2 + 5 = 7 and from 3 to 3 - 2 = 1. The columns quantidade and
    // qtddeposito keep their values, and SAL, whose entry was refused, doesn't change.
    EXPECT_EQ(linhas(c, QStringLiteral("select codigo, quantidade, qtdprateleiras, qtddeposito from produtos "
                                       "order by codigo")),
              (QStringList{QStringLiteral("1 10.00 7.00 8"), QStringLiteral("2 6.00 1.00 3"),
                           QStringLiteral("3 4.00 0.00 4")}));
    EXPECT_FALSE(w.btDigitar->isEnabled());
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtnumero"));

    QStringList pagina;
    lerPrevia(r, pagina);
    clicar(w, QStringLiteral("Imprimir"));
    ASSERT_GE(pagina.size(), 64);
    EXPECT_EQ(pagina.at(2), QStringLiteral("Acompanhamento n.º: ") + numero + QStringLiteral(" Operador:ANA"));
    EXPECT_TRUE(pagina.at(1).startsWith(QStringLiteral("Reabastecimento de prateleiras da filial 00001")));
    EXPECT_TRUE(pagina.at(6).contains(QStringLiteral("ARROZ"))) << pagina.at(6).toStdString();
    EXPECT_TRUE(pagina.at(6).endsWith(QStringLiteral("5.00"))) << pagina.at(6).toStdString();
    EXPECT_TRUE(pagina.at(7).endsWith(QStringLiteral("-2.00"))) << pagina.at(7).toStdString();
    EXPECT_EQ(pagina.at(8), QStringLiteral("final da impressão").leftJustified(80, u'-'));

    // Opened again: closed, only the printout remains.
    r.clear();
    // The number is still in the field after the closing, so this opens the same document.
    clicar(w, QStringLiteral("Abrir"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Documento já encerrado !")});
    EXPECT_FALSE(w.btexcluir->isEnabled());
    EXPECT_TRUE(w.btImprimir->isEnabled());
}

// An open document found again through the panel of open documents.
TEST_F(ReposicaoJanelaTest, AbrirPeloPainelDeAbertos)
{
    Responder r;
    // Document 8 belongs to the other branch. The proposed number is the highest of the own branch
    // plus one, 7 + 1 = 8, even though another branch already uses 8.
    c.exec(QStringLiteral("insert into contreposicao (numero, data, codigofilial) values "
                          "(7, current_date, '00001'), (8, current_date, '00002')"));
    // Both items have number 7 but different branches, so the document must open with SAL alone.
    c.exec(QStringLiteral("insert into reposicao (numero, codigo, descricao, quantidade, codigofilial) values "
                          "(7, '3', 'SAL', 1, '00001'), (7, '1', 'ARROZ', 9, '00002')"));
    T_frmReposicao w;
    mostrar(w);
    EXPECT_EQ(w.txtnumero->text(), QStringLiteral("00008"));
    clicar(w, QStringLiteral("Procurar"));
    EXPECT_TRUE(w.pnlAbertos->isVisible());
    // Opens the row the panel is positioned on; document 7 is the open one of this branch.
    clicar(w.btAbrirDoc);
    EXPECT_FALSE(w.pnlAbertos->isVisible());
    EXPECT_EQ(w.txtnumero->text(), QStringLiteral("00007"));
    EXPECT_EQ(w.itens.recordCount(), 1);
    EXPECT_TRUE(w.btDigitar->isEnabled());
    // Confirms the deletion question that the next click raises.
    r.answer(true);
    clicar(w, QStringLiteral("Excluir"));
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Excluir este ítem ?"), QStringLiteral("Ítem excluido !")}));
    // The row left is the one of branch 00002 with the same number, so the deletion takes the
    // branch into account.
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from reposicao")).toInt(), 1);
}

TEST_F(ReposicaoJanelaTest, ConsultarEImprimir)
{
    Responder r;
    // Taken from the program's clock, since the test leaves the window's period untouched and the
    // heading must start with this same day.
    const QDate hoje = relogio::hoje();
    // One row passes the consult: document 5 is still open and document 6 is from branch 00002.
    c.exec(QStringLiteral(
               "insert into reposicao (numero, data, codigo, descricao, quantidade, operador, encerrada, codigofilial, "
               "observacao) values (4, :d, '1', 'ARROZ', 5, 'ANA', 'S', '00001', 'corredor 3'), "
               "(5, :d, '2', 'FEIJAO', 1, 'ANA', 'N', '00001', ''), (6, :d, '3', 'SAL', 2, 'ANA', 'S', '00002', '')"),
           {{QStringLiteral("d"), hoje}});
    T_frmRelReposicao w;
    mostrar(w);
    EXPECT_EQ(w.cboFilial->currentText(), QStringLiteral("00001 CENTRO"));
    EXPECT_FALSE(w.btImprimir->isEnabled());
    clicar(w, QStringLiteral("Consultar"));
    ASSERT_EQ(w.linhas.recordCount(), 1);
    // Shows the remark of the current row, here the single one found.
    tecla(Qt::Key_F3);
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Observação:\r\ncorredor 3")});
    QStringList pagina;
    lerPrevia(r, pagina);
    clicar(w, QStringLiteral("Imprimir"));
    ASSERT_GE(pagina.size(), 64);
    EXPECT_TRUE(pagina.at(1).startsWith(QStringLiteral("PRODUTOS REABASTECIDOS DA FILIAL 00001")));
    EXPECT_TRUE(pagina.at(2).startsWith(QStringLiteral("Período:") + hoje.toString(QStringLiteral("dd/MM/yyyy"))));
    EXPECT_TRUE(pagina.at(6).contains(QStringLiteral("ARROZ"))) << pagina.at(6).toStdString();
    EXPECT_EQ(pagina.at(7), QStringLiteral("final da impressão").leftJustified(80, u'-'));
    // Printing disables the button again, as it was before the consult.
    EXPECT_FALSE(w.btImprimir->isEnabled());
}

TEST_F(ReposicaoJanelaTest, TresRelatoriosDepositoPrateleiras)
{
    Responder r;
    // Each product fits exactly one report, going by total minus shelves: ARROZ has 0.5 on the
    // shelves, below one unit, with 9.5 in the deposit; SAL has 4 - 4 = 0 in the deposit; FEIJAO
    // has 6 - 7 = -1.
    c.exec(QStringLiteral("update produtos set qtdprateleiras = 0.5 where codigo = '1'"));
    c.exec(QStringLiteral("update produtos set qtdprateleiras = 4 where codigo = '3'"));
    c.exec(QStringLiteral("update produtos set qtdprateleiras = 7 where codigo = '2'"));
    T_frmRelDepPrat w;
    mostrar(w);
    EXPECT_EQ(w.cboFilial->currentText(), QStringLiteral("00001 CENTRO"));
    // Granted after the window is already open, so the printing below depends on the right being
    // read at the click.
    c.exec(QStringLiteral("update senhas set estprat = 'S' where operador = 'ANA'"));
    const struct {
        int tipo;
        QString titulo;
        QString produto;
    } casos[] = {
        {0, QStringLiteral("Relatorio de prateleiras desabastecidas"), QStringLiteral("ARROZ")},
        {1, QStringLiteral("Relatorio de deposito vazio"), QStringLiteral("SAL")},
        {2, QStringLiteral("Relatorio de quantidades negativas na prateleira/deposito"), QStringLiteral("FEIJAO")}};
    for (const auto& k : casos) {
        clicar(w.rdTipo[k.tipo]);
        ASSERT_TRUE(w.rdTipo[k.tipo]->isChecked());
        QStringList pagina;
        // Registered again in each round because one registration answers a single dialog.
        lerPrevia(r, pagina);
        clicar(w, QStringLiteral("Imprimir"));
        ASSERT_GE(pagina.size(), 6);
        EXPECT_TRUE(pagina.at(1).startsWith(k.titulo)) << pagina.at(1).toStdString();
        EXPECT_TRUE(pagina.at(5).contains(k.produto)) << pagina.at(5).toStdString();
        EXPECT_TRUE(pagina.size() < 7 || pagina.at(6).trimmed().isEmpty());
    }
    // Without the right and with the release refused, nothing is printed.
    c.exec(QStringLiteral("update senhas set estprat = 'N' where operador = 'ANA'"));
    // Exactly one more dialog is expected, the release itself, answered with a wrong password. A
    // preview opening after it would raise the count by two.
    const int janelas = r.dialogCount();
    r.onDialog([](QDialog& d) { return accesstest::liberarComo(d, QStringLiteral("SUP"), QStringLiteral("errada")); });
    clicar(w, QStringLiteral("Imprimir"));
    EXPECT_EQ(r.dialogCount(), janelas + 1);
}

} // namespace reposicao_janela_test
