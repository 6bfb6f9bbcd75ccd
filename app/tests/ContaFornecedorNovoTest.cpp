// The README's bill road taken literally from the main window: "Contas à Pagar" > "&Incluir", a CNPJ
// no supplier has, the "..." beside it, "Sim" to registering one, the supplier registered and handed to
// the bill by "&Fechar" (the CNPJ typed on the bill comes filled in), the sector and sub-sector registered
// with "+", the bill included in two instalments; the list shows it under "Todos não quitados." with its
// total, and its "Empresa :" offers the new supplier at once.

#include "app/tests/RoteirosFixture.h"
#include "payables/screens/T_FrmSetorcp.h"
#include "payables/screens/T_frmContasInclusao.h"
#include "payables/screens/T_frmContasaPagar.h"
#include "purchasing/screens/T_FrmFornecedores.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace contafornecedornovo {

using namespace testkit;

using ContaFornecedorNovoTest = RoteirosTest;

TEST_F(ContaFornecedorNovoTest, ABillWithANewSupplierAndSectorByTheReadmesRoad)
{
    glb_data = QDate(2026, 12, 10);
    T_main m;
    m.iniciarAoMostrar = false;
    mostrar(m);

    QString empresaNaConta, tipoLista, totalLista;
    int linhasLista = -1, linhasFornecedor = -1;
    proxima("T_frmContasaPagar", [&](QDialog& l) {
        auto& lista = dynamic_cast<T_frmContasaPagar&>(l);
        proxima("T_frmContasInclusao", [&](QDialog& d) {
            auto& f = dynamic_cast<T_frmContasInclusao&>(d);
            EXPECT_EQ(nomeFocado(), QStringLiteral("txtCNPJ"));
            digitar(QStringLiteral("11222333000181"));
            // Not registered: "Sim" opens the suppliers; "&Novo" (the bill's CNPJ already in "CNPJ"), the
            // names, "OK", "&Cancelar", "&Fechar".
            proxima("T_FrmFornecedores", [&](QDialog& fd) {
                auto& forn = dynamic_cast<T_FrmFornecedores&>(fd);
                clicar(fd, QStringLiteral("&Novo"));
                EXPECT_EQ(focado(), forn.txtrazaofor);
                digitarEnter(QStringLiteral("DISTRIBUIDORA SUL LTDA"));
                EXPECT_EQ(focado(), forn.txtEmpresaFor);
                digitarEnter(QStringLiteral("DISTRIBUIDORA SUL"));
                EXPECT_EQ(focado(), forn.maskCNPJ);
                EXPECT_EQ(forn.maskCNPJ->text(), QStringLiteral("11.222.333/0001-81"));
                clicar(fd, QStringLiteral("OK"));
                // The form stays for the next supplier: "&Cancelar" shows the list, the new one selected.
                clicar(fd, QStringLiteral("&Cancelar"));
                clicar(fd, QStringLiteral("&Fechar"));
            });
            clicar(f.btProcuraFor);
            empresaNaConta = f.txtEmpresa->text();
            EXPECT_EQ(nomeFocado(), QStringLiteral("txtDocumento"));
            digitarEnter(QStringLiteral("NF55"));
            digitarEnter(QStringLiteral("300"));
            tecla(Qt::Key_Return); // the document's date
            tecla(Qt::Key_Return); // the first due date
            tecla(Qt::Key_Return); // paper in hand
            digitarEnter(QStringLiteral("2"));
            for (int i = 0; i < 4; ++i) // interval, running days, first instalment, cheque
                tecla(Qt::Key_Return);
            EXPECT_EQ(nomeFocado(), QStringLiteral("cboSetores"));
            // The sector and its sub-sector registered with "+".
            proxima("T_FrmSetorcp", [](QDialog& sd) {
                auto& s = dynamic_cast<T_FrmSetorcp&>(sd);
                clicar(sd, QStringLiteral("&Novo"));
                tecla(Qt::Key_Return); // the code comes proposed
                digitar(QStringLiteral("ADMINISTRATIVO"));
                clicar(sd, QStringLiteral("OK"));
                escolherAba(s.PageControl1, QStringLiteral("Sub-Setores"));
                clicar(sd, QStringLiteral("&Novo"));
                tecla(Qt::Key_Return);
                digitar(QStringLiteral("ENERGIA"));
                clicar(sd, QStringLiteral("OK"));
                clicar(sd, QStringLiteral("&Fechar"));
            });
            clicar(f.SpeedButton2);
            escolherComMouse(f.cboSetores, QStringLiteral("1 - ADMINISTRATIVO"));
            escolherComMouse(f.cboSubSetor, QStringLiteral("1 - ENERGIA"));
            responder->answer(false); // "Deseja Alterar Vencimentos?"
            clicar(d, QStringLiteral("&Incluir"));
            clicar(d, QStringLiteral("&Fechar"));
        });
        clicar(l, QStringLiteral("&Incluir"));
        tipoLista = lista.lblTipoRel->text();
        linhasLista = lista.DBGrid1->model()->rowCount();
        totalLista = lista.txtTotalGeral->text();
        // The new supplier is in "Empresa :" without reopening the window.
        escolherComMouse(lista.cbofornecedor, QStringLiteral("DISTRIBUIDORA SUL"));
        clicar(l, QStringLiteral("&Mostrar todas"));
        linhasFornecedor = lista.DBGrid1->model()->rowCount();
        clicar(l, QStringLiteral("&Fechar"));
    });
    escolherMenu(m.menu->barraMenu(), {QStringLiteral("2 - Movimentação"), QStringLiteral("3 - Contas à Pagar")});

    const QStringList vistas = mensagens();
    ASSERT_GE(vistas.size(), 3) << vistas.join(u'|').toStdString();
    EXPECT_EQ(vistas.mid(0, 3), (QStringList{QStringLiteral("Nenhum fornecedor encontrado com este cnpj!"),
                                             QStringLiteral("Deseja cadastrar um novo fornecedor ?"),
                                             QStringLiteral("Cadastro efetuado sucesso!")}));
    EXPECT_EQ(vistas.last(),
              QStringLiteral("O documento NF55 foi incluído  com sucesso !\r\rDeseja Alterar Vencimentos?"));
    EXPECT_EQ(empresaNaConta, QStringLiteral("DISTRIBUIDORA SUL"));
    EXPECT_EQ(texto(QStringLiteral("select concat(razaosocial, ' ', cgc) from fornecedores")),
              QStringLiteral("DISTRIBUIDORA SUL LTDA 11222333000181"));
    EXPECT_EQ(texto(QStringLiteral("select group_concat(concat_ws(' ', documento, empresa, valor, nrparcela, setor, "
                                   "subsetor) order by codigo separator '|') from contaspagar")),
              QStringLiteral("NF55 DISTRIBUIDORA SUL 150.00 1/2 ADMINISTRATIVO ENERGIA|"
                             "NF55 DISTRIBUIDORA SUL 150.00 2/2 ADMINISTRATIVO ENERGIA"));
    // Back on the list: every open bill and the total of exactly those rows.
    EXPECT_EQ(tipoLista, QStringLiteral("Todos não quitados."));
    EXPECT_EQ(linhasLista, 2);
    EXPECT_EQ(totalLista, QStringLiteral("300,00"));
    EXPECT_EQ(linhasFornecedor, 2);
}

} // namespace contafornecedornovo
