// The README's stock adjustment, stock count and loss taken literally from the main window's menus:
// the adjustment to 45, the count of 38 closed with the manager's password, then a loss of one pack
// under CFOP 5.927 chosen in the shop's register; the product's stock after each.

#include "app/tests/RoteirosFixture.h"
#include "config/screens/T_frmOperacao.h"
#include "stock/screens/T_frmContPerdas.h"
#include "stock/screens/T_frmPerdasDoacoes.h"

#include <QLineEdit>
#include <QTableView>

namespace acertocontagemperda {

using namespace testkit;

using AcertoContagemPerdaTest = RoteirosTest;

TEST_F(AcertoContagemPerdaTest, AdjustmentCountAndLossByTheReadmesRoads)
{
    T_main m;
    m.iniciarAoMostrar = false;
    mostrar(m);
    QMenuBar* barra = m.menu->barraMenu();
    const QString estoque = QStringLiteral("select quantidade from produtos where codigo='789'");

    // The typing panel of the adjustment and the count: the code, Enter, the quantity, Enter up to
    // "&Confirmar" and Enter on it; the cursor back in "Código:"; "&Cancelar".
    auto digitarItem = [](QDialog& d, const QString& quantidade) {
        clicar(d, QStringLiteral("&Digitar"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
        digitarEnter(QStringLiteral("789"));
        digitarEnter(quantidade);
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Return);
        EXPECT_EQ(focado(), botao(d, QStringLiteral("&Confirmar")));
        tecla(Qt::Key_Return);
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
        clicar(d, QStringLiteral("&Cancelar"));
    };

    // 1. "Acerto Estoque": "Criar Novo", the product at 45, "&Encerrar e Atualizar Estoque".
    proxima("T_FrmAcerto", [&](QDialog& d) {
        clicar(d, QStringLiteral("Criar Novo"));
        digitarItem(d, QStringLiteral("45"));
        clicar(d, QStringLiteral("&Encerrar e Atualizar Estoque"));
        clicar(d, QStringLiteral("&Sair"));
    });
    escolherMenu(barra, {QStringLiteral("1 - Arquivos"), QStringLiteral("1 - Estoque"), QStringLiteral("Acerto Estoque")});
    EXPECT_EQ(mensagens(), (QStringList{QStringLiteral("Criar novo acerto ?"), QStringLiteral("Confirma ajuste do estoque ?")}));
    EXPECT_EQ(texto(estoque), QStringLiteral("45.00"));

    // 2. "Contagem do Estoque (Balanço)": "Criar Novo", 38 counted, "&Encerrar e Atualizar Estoque",
    // "&Confirmar" with the manager's password, the questions answered "Sim".
    proxima("T_frmbalanco", [&](QDialog& d) {
        clicar(d, QStringLiteral("Criar Novo"));
        digitarItem(d, QStringLiteral("38"));
        clicar(d, QStringLiteral("&Encerrar e Atualizar Estoque"));
        proxima("T_FrmLogon", [](QDialog& l) {
            digitarEnter(QStringLiteral("ANA"));
            digitarEnter(QStringLiteral("1234"));
            EXPECT_EQ(focado(), botao(l, QStringLiteral("OK")));
            tecla(Qt::Key_Return);
        });
        clicar(d, QStringLiteral("&Confirmar"));
        clicar(d, QStringLiteral("&Sair"));
    });
    escolherMenu(barra, {QStringLiteral("1 - Arquivos"), QStringLiteral("1 - Estoque"),
                         QStringLiteral("Contagem do Estoque (Balanço)")});
    EXPECT_EQ(mensagens(), (QStringList{QStringLiteral("Criar novo balanço ?"),
                                        QStringLiteral("Tem certeza que desejar alterar todas as quantidades do estoque  ?"),
                                        QStringLiteral("Confirma  ?")}));
    EXPECT_EQ(texto(estoque), QStringLiteral("38.00"));

    // 3. The loss: 5.927 registered in the shop's CFOP list; "Lançar Perdas,Doações", the "..." beside
    // "CFOP" and a double click on its row, "&Nova", "Incluir &Item": the code, Enter, one pack,
    // "&Incluir", "Não" to more; "&Encerrar protocolo".
    db().exec(QStringLiteral("insert into nfoperacao (codigo, descricao) values ('5.927', 'BAIXA DE ESTOQUE "
                             "DECORRENTE DE PERDA')"));
    db().exec(QStringLiteral("insert ignore into cfops (cfop, descricao) values ('5.927', 'BAIXA DE ESTOQUE "
                             "DECORRENTE DE PERDA')"));
    proxima("T_frmContPerdas", [&](QDialog& d) {
        auto& p = dynamic_cast<T_frmContPerdas&>(d);
        proxima("T_frmOperacao", [](QDialog& o) {
            auto& op = dynamic_cast<T_frmOperacao&>(o);
            duploClique(op.DBGrid1, 0);
        });
        clicar(p.btProcuraForn);
        EXPECT_EQ(p.txtCFOP->text(), QStringLiteral("5.927"));
        clicar(d, QStringLiteral("&Nova"));
        proxima("T_frmPerdasDoacoes", [&](QDialog& i) {
            auto& item = dynamic_cast<T_frmPerdasDoacoes&>(i);
            EXPECT_EQ(focado(), item.txtcodigo);
            digitarEnter(QStringLiteral("789"));
            EXPECT_EQ(focado(), item.txtQtd);
            digitar(QStringLiteral("1"));
            responder->answer(true);  // "Confirma ?"
            responder->answer(false); // "Item lançado! Deseja incluir mais?"
            clicar(i, QStringLiteral("&Incluir"));
        });
        clicar(d, QStringLiteral("Incluir &Item"));
        clicar(d, QStringLiteral("&Encerrar protocolo"));
        clicar(d, QStringLiteral("&Sair"));
    });
    escolherMenu(barra, {QStringLiteral("1 - Arquivos"), QStringLiteral("1 - Estoque"),
                         QStringLiteral("C - Produtos: Perda, doação, consignação,bonificação"),
                         QStringLiteral("Lançar Perdas,Doações")});
    EXPECT_EQ(mensagens(), (QStringList{QStringLiteral("Criar novo protocolo ?"), QStringLiteral("Confirma ?"),
                                        QStringLiteral("Item lançado! Deseja incluir mais?"),
                                        QStringLiteral("Encerrar protocolo ?")}));
    EXPECT_EQ(texto(estoque), QStringLiteral("37.00"));
    EXPECT_EQ(texto(QStringLiteral("select concat(cfop, ' ', encerrada) from contperdas")), QStringLiteral("5.927 S"));
}

} // namespace acertocontagemperda
