// The delivery route driven as a person drives it: a city and street picked from the lists, the
// customers shown, the route numbered from a row on, a position typed in the grid and confirmed, an
// area given to every listed customer.

#include "Fixture.h"
#include "customers/RotaEndereco.h"
#include "customers/screens/T_frmRotaEndereco.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTableView>

using namespace clientes;
using namespace clientes_teste;
using namespace testkit;

namespace rota_teste {

class Rota : public ClientesTeste {
protected:
    qint64 cli(const char* nome, const char* endereco, const char* numero, const char* cidade = "RECIFE",
               int seq = 0)
    {
        return cliente({{"nome", nome}, {"endereco", endereco}, {"numero", numero}, {"cidade", cidade},
                        {"bairro", "CENTRO"}, {"estado", "PE"}, {"sequenciarota", seq}, {"area", "OLD"}});
    }
    QStringList rota() { return linhas(QStringLiteral("select concat(nome, ':', sequenciarota, ':', area) from clientes "
                                                      "where cidade='RECIFE' order by nome")); }
    QStringList grade(T_frmRotaEndereco& f)
    {
        QStringList r;
        for (int i = 0; i < f.DBGrid1->model()->rowCount(); ++i)
            r << f.DBGrid1->model()->index(i, 1).data().toString();
        return r;
    }
};

TEST_F(Rota, RuaNumeradaEditadaEComArea)
{
    cli("C3", "RUA A", "3");
    cli("C1", "RUA A", "1");
    cli("C2", "RUA A", "2", "RECIFE", 5);
    cli("B1", "RUA B", "1");
    cli("O1", "RUA A", "1", "OLINDA");
    c.exec(QStringLiteral("delete from areas"));
    c.exec(QStringLiteral("insert into areas (codigo, descricao) values ('12', 'NORTE'), ('7', 'SUL')"));
    Responder r;
    T_frmRotaEndereco f;
    mostrar(f);
    clicar(f.btnMostrar);
    EXPECT_EQ(r.lastText(), QStringLiteral("Por favor escolha uma cidade !"));
    clicarEm(f.cboCidade);
    escolherComMouse(f.cboCidade, QStringLiteral("RECIFE"));
    clicarEm(f.cboEndereco);
    escolherComMouse(f.cboEndereco, QStringLiteral("RUA A"));
    clicar(f.btnMostrar);
    // Customers without a position first, in street and number order.
    EXPECT_EQ(grade(f), (QStringList{"C1", "C3", "C2"}));

    // Numbering from the first row: 1, 2, 3; the list comes back in route order.
    f.DBGrid1->setCurrentIndex(f.DBGrid1->model()->index(0, 0));
    r.answer(true);
    clicar(f.btnAtribuir);
    EXPECT_EQ(r.lastText(), QStringLiteral("Atribuir sequência automaticamente ? "));
    EXPECT_EQ(rota(), (QStringList{"B1:0:OLD", "C1:1:OLD", "C2:3:OLD", "C3:2:OLD"}));
    EXPECT_EQ(grade(f), (QStringList{"C1", "C3", "C2"}));
    // From the second row on: the first keeps its number, numbering restarts at 1.
    f.DBGrid1->setCurrentIndex(f.DBGrid1->model()->index(1, 0));
    r.answer(true);
    clicar(f.btnAtribuir);
    EXPECT_EQ(rota(), (QStringList{"B1:0:OLD", "C1:1:OLD", "C2:2:OLD", "C3:1:OLD"}));

    // A position typed in the grid, written on "Confirma Rota".
    const int linhaC2 = grade(f).indexOf(QStringLiteral("C2"));
    clicarEm(f.DBGrid1);
    f.DBGrid1->setCurrentIndex(f.DBGrid1->model()->index(linhaC2, 3));
    digitarEnter(QStringLiteral("9"));
    EXPECT_EQ(s(QStringLiteral("select sequenciarota from clientes where nome='C2'")), QStringLiteral("2"));
    r.answer(true);
    clicar(f.btnConfirma);
    EXPECT_EQ(r.lastText(), QStringLiteral("Confirmar sequência de rota ? "));
    EXPECT_EQ(rota(), (QStringList{"B1:0:OLD", "C1:1:OLD", "C2:9:OLD", "C3:1:OLD"}));

    // An area for every listed customer, chosen by its code whatever its length; unchosen: empty.
    clicar(f.btnArea);
    EXPECT_TRUE(f.pnlArea->isVisible());
    escolherComMouse(f.cboArea, QStringLiteral("12-NORTE"));
    r.answer(true);
    clicar(f.btnConfirmarArea);
    EXPECT_EQ(r.lastText(), QStringLiteral("Área atribuida com sucesso !"));
    EXPECT_EQ(rota(), (QStringList{"B1:0:OLD", "C1:1:12", "C2:9:12", "C3:1:12"}));
    f.cboArea->setCurrentIndex(-1);
    r.answer(true);
    clicar(f.btnConfirmarArea);
    EXPECT_EQ(rota(), (QStringList{"B1:0:OLD", "C1:1:", "C2:9:", "C3:1:"}));
    EXPECT_EQ(s(QStringLiteral("select area from clientes where cidade='OLINDA'")), QStringLiteral("OLD"));
}

} // namespace rota_teste
