// The README's first stock roads, taken literally from the main window: a second branch registered in
// "Filiais" (the next code given, the products of the head office handed over), then a transfer of ten
// packs to it through "1 - Transferência": the new transfer, the destination picked, the item typed,
// the transfer closed with its document previewed; each branch's stock afterwards.

#include "app/tests/RoteirosFixture.h"
#include "config/screens/T_FrmDados.h"
#include "stock/screens/T_FrmTransf.h"

#include <QComboBox>
#include <QLineEdit>

namespace segundafilial {

using namespace testkit;

using SegundaFilialTransferenciaTest = RoteirosTest;

TEST_F(SegundaFilialTransferenciaTest, ASecondBranchGetsTenPacksByTheReadmesRoads)
{
    T_main m;
    m.iniciarAoMostrar = false;
    mostrar(m);
    QMenuBar* barra = m.menu->barraMenu();

    // 1. "Filiais" > "&Incluir": the code comes given; the name, the person in charge, the group;
    // "&Confirmar", "Sim" to handing over the head office's products; "Sair".
    QString codigoDado;
    proxima("T_FrmFiliais", [&](QDialog& f) {
        proxima("T_FrmDados", [&](QDialog& d) {
            auto& dados = dynamic_cast<T_FrmDados&>(d);
            codigoDado = dados.txtCodigo->text();
            clicarEm(dados.campo(QStringLiteral("descricao")));
            digitar(QStringLiteral("LOJA CENTRO"));
            clicarEm(dados.campo(QStringLiteral("responsavel")));
            digitar(QStringLiteral("JOAO DA SILVA"));
            clicarEm(dados.campo(QStringLiteral("grupo")));
            digitar(QStringLiteral("1"));
            responder->answer(true); // "Repassar os produtos da matriz para nova filial ?"
            clicar(d, QStringLiteral("&Confirmar"));
        });
        clicar(f, QStringLiteral("&Incluir"));
        clicar(f, QStringLiteral("Sair"));
    });
    escolherMenu(barra, {QStringLiteral("1 - Arquivos"), QStringLiteral("9 - Configurações"), QStringLiteral("Filiais")});
    EXPECT_EQ(codigoDado, QStringLiteral("00002"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção ANA !\r\nRepassar os produtos da matriz para nova filial ?")});
    EXPECT_EQ(texto(QStringLiteral("select concat(descricao, ' ', responsavel) from filiais where codigofilial='00002'")),
              QStringLiteral("LOJA CENTRO JOAO DA SILVA"));
    EXPECT_EQ(texto(QStringLiteral("select quantidade from produtosfilial where codigofilial='00002' and codigo='789'")),
              QStringLiteral("0.00"));

    // 2. "1 - Transferência": "&Nova Transferência", "Sim"; the cursor waits in "Filial Destino:", whose
    // list holds the new branch; "Confirmar Dados" opens the items: the code, Enter, the quantity, "&Ok";
    // "&Cancelar", "&Encerrar", "Sim", the document previewed and closed.
    proxima("T_FrmTransf", [&](QDialog& d) {
        auto& t = dynamic_cast<T_FrmTransf&>(d);
        clicar(d, QStringLiteral("&Nova Transferência"));
        EXPECT_EQ(focado(), t.CboDestino);
        escolherComMouse(t.CboDestino, QStringLiteral("00002 LOJA CENTRO"));
        clicar(d, QStringLiteral("Confirmar Dados"));
        EXPECT_EQ(focado(), t.txtcodigo);
        digitarEnter(QStringLiteral("789"));
        EXPECT_EQ(focado(), t.txtqtd);
        digitar(QStringLiteral("10"));
        clicar(d, QStringLiteral("&Ok"));
        EXPECT_EQ(focado(), t.txtcodigo);
        clicar(d, QStringLiteral("&Cancelar"));
        proxima("report::PreviewWindow", [](QDialog& p) { clicar(p, QStringLiteral("Fechar")); });
        clicar(d, QStringLiteral("&Encerrar"));
        clicar(d, QStringLiteral("&Sair"));
    });
    escolherMenu(barra, {QStringLiteral("1 - Arquivos"), QStringLiteral("1 - Estoque"),
                         QStringLiteral("B - Transferência de Produtos entre Filiais"), QStringLiteral("1 - Transferência")});
    const QStringList vistas = mensagens();
    ASSERT_FALSE(vistas.isEmpty());
    EXPECT_EQ(vistas.first(), QStringLiteral("Criar nova transferência ?"));
    EXPECT_TRUE(vistas.contains(QStringLiteral("Valores de origem preenchidos pelo sistema!"))) << vistas.join('|').toStdString();
    EXPECT_TRUE(vistas.contains(QStringLiteral("Valores de destino preenchidos pelo sistema!")));
    EXPECT_TRUE(vistas.contains(QStringLiteral("Encerrar a transferência '00001' ?"))) << vistas.join('|').toStdString();
    EXPECT_EQ(vistas.last(), QStringLiteral("Encerrada com sucesso !"));
    EXPECT_EQ(texto(QStringLiteral("select quantidade from produtos where codigo='789'")), QStringLiteral("40.00"));
    EXPECT_EQ(texto(QStringLiteral("select quantidade from produtosfilial where codigofilial='00002' and codigo='789'")),
              QStringLiteral("10.00"));
}

} // namespace segundafilial
