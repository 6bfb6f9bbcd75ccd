// Customer labels and envelopes driven as a person drives them: the marked customers' laser labels,
// one customer's envelope from the list's pop-up menu, matrix labels and envelopes, the filter option.

#include "Fixture.h"
#include "customers/Etiquetas.h"
#include "customers/screens/ImpressaoEtiquetas.h"
#include "customers/screens/T_FrmClientes.h"
#include "customers/screens/T_frmEtiquetaCli.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace clientes;
using namespace clientes_teste;
using namespace testkit;

namespace etiquetas_teste {

class Etiquetas : public ClientesTeste {
protected:
    void SetUp() override
    {
        ClientesTeste::SetUp();
        c.exec(QStringLiteral("update filiais set fantasia='LOJA MODELO', endereco='AV BOA VIAGEM', numero='100', "
                              "cidade='RECIFE', estado='PE', cnpj='11.222.333/0001-81'"));
    }
    qint64 cli(const QString& nome, const char* marcado = "")
    {
        return cliente({{"nome", nome}, {"codigofilial", "00001"}, {"endereco", "RUA A"}, {"numero", "1"},
                        {"bairro", "CENTRO"}, {"cidade", "RECIFE"}, {"estado", "PE"}, {"cep", "50000-000"},
                        {"marcado", marcado}, {"ativo", "S"}});
    }
    // Where each text stands on a page, "x,y" in centimetres.
    static QString onde(const report::Page& p, const QString& texto)
    {
        for (const report::Op& op : p.ops)
            if (const auto* t = std::get_if<report::TextOp>(&op); t && t->text == texto)
                return QStringLiteral("%1,%2").arg(t->x / report::PointsPerCm, 0, 'f', 2).arg(t->y / report::PointsPerCm, 0,
                                                                                              'f', 2);
        return QString();
    }
};

// Fifteen marked customers on laser labels: two columns of seven, the fifteenth on a new page at the left.
TEST_F(Etiquetas, QuinzeEtiquetasLaserDosMarcados)
{
    for (int i = 1; i <= 15; ++i)
        cli(QStringLiteral("CLIENTE %1").arg(i, 2, 10, QLatin1Char('0')), "X");
    cli(QStringLiteral("NAO MARCADO"));
    Responder r;
    report::Document doc;
    r.onDialog([&](QDialog& d) {
        doc = dynamic_cast<report::PreviewWindow&>(d).document();
        return 0;
    });
    T_frmEtiquetaCli f;
    mostrar(f);
    EXPECT_FALSE(f.chkRemetente->isEnabled());
    clicar(f, QStringLiteral("Imprimir"));
    EXPECT_FALSE(f.isVisible());
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.title, QStringLiteral("Etiquetas - modelo 5"));
    // Label n: x = 1 + (n mod 2) x 9.9, rows 3.7 apart from 1.5, the name 1.5 below the row's top.
    for (int n = 0; n < 14; ++n) {
        const QString nome = QStringLiteral("CLIENTE %1").arg(n + 1, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(onde(doc.pages[0], nome),
                  QStringLiteral("%1,%2").arg(1 + (n % 2) * 9.9, 0, 'f', 2).arg(1.5 + (n / 2) * 3.7 + 1.5, 0, 'f', 2));
    }
    EXPECT_EQ(onde(doc.pages[1], QStringLiteral("CLIENTE 15")), QStringLiteral("1.00,3.00"));
    EXPECT_EQ(onde(doc.pages[1], QStringLiteral("RUA A n.º1")), QStringLiteral("1.00,3.50"));
    EXPECT_EQ(onde(doc.pages[1], QStringLiteral("CENTRO")), QStringLiteral("1.00,4.00"));
    EXPECT_EQ(onde(doc.pages[1], QStringLiteral("RECIFE-PE")), QStringLiteral("1.00,4.50"));
    EXPECT_EQ(onde(doc.pages[1], QStringLiteral("CEP: 50000-000")), QStringLiteral("1.00,5.00"));
    EXPECT_TRUE(onde(doc.pages[1], QStringLiteral("NAO MARCADO")).isEmpty());
}

// The list's pop-up "Imprimir envelope": the current customer's code preset; the laser envelope with the
// sender (no logo file: the rectangle stays empty), then the matrix one without sender.
TEST_F(Etiquetas, EnvelopeDeUmClientePelaLista)
{
    cli(QStringLiteral("ANA"));
    const qint64 bia = cli(QStringLiteral("BIA SOUSA"));
    Responder r;
    T_FrmClientes lista;
    mostrar(lista);
    digitar(QStringLiteral("B"));
    ASSERT_EQ(lista.DBGrid1->model()->rowCount(), 1);
    report::Document doc;
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_frmEtiquetaCli&>(d);
        mostrar(f);
        EXPECT_TRUE(f.optEnvelopes->isChecked());
        EXPECT_TRUE(f.chkRemetente->isEnabled());
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtCodigoCli"));
        EXPECT_EQ(f.txtCodigoCli->text(), QString::number(bia));
        tecla(Qt::Key_Tab);
        clicar(f.btImpEtq);
        return f.result();
    });
    r.onDialog([&](QDialog& d) {
        doc = dynamic_cast<report::PreviewWindow&>(d).document();
        return 0;
    });
    clicarEm(lista.DBGrid1);
    tecla(Qt::Key_Menu);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    QAction* envelope = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == QStringLiteral("&4 - Imprimir envelope"))
            envelope = a;
    ASSERT_TRUE(envelope && envelope->isEnabled());
    QTest::mouseMove(menu, menu->actionGeometry(envelope).center());
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(envelope).center());
    aguardar();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_NEAR(doc.pages[0].width, report::cm(11), 1e-6);
    EXPECT_NEAR(doc.pages[0].height, report::cm(22), 1e-6);
    EXPECT_EQ(onde(doc.pages[0], QStringLiteral("LOJA MODELO")), QStringLiteral("3.00,1.00"));
    EXPECT_EQ(onde(doc.pages[0], QStringLiteral("AV BOA VIAGEM,100")), QStringLiteral("3.00,1.50"));
    EXPECT_EQ(onde(doc.pages[0], QStringLiteral("CNPJ : 11.222.333/0001-81")), QStringLiteral("3.00,2.50"));
    EXPECT_EQ(onde(doc.pages[0], QStringLiteral("BIA SOUSA")), QStringLiteral("8.00,3.50"));
    EXPECT_EQ(onde(doc.pages[0], QStringLiteral("CEP: 50000-000")), QStringLiteral("8.00,5.50"));

    // Without sender the recipient starts at 1 cm; the matrix envelope prints at column 35, line 15.
    const DataSet um = clientesEtiquetas(c, SelecaoEtiquetas::UmCliente, bia, nullptr, QDate());
    EXPECT_EQ(onde(envelopesLaser(um, DataSet(), false, QByteArray()).pages[0], QStringLiteral("BIA SOUSA")),
              QStringLiteral("8.00,1.00"));
    const DataSet filial = c.select(QStringLiteral("select * from filiais"));
    const QStringList m = envelopesMatriciais(um, filial, true).pageLines(1);
    ASSERT_EQ(m.size(), 35);
    EXPECT_EQ(m[1], QStringLiteral("LOJA MODELO"));
    EXPECT_EQ(m[14], QString(34, u' ') + QStringLiteral("%1 - BIA SOUSA").arg(bia));
    EXPECT_EQ(m[15], QString(34, u' ') + QStringLiteral("RUA A N.º 1 - CENTRO"));
    EXPECT_EQ(m[17], QString(34, u' ') + QStringLiteral("CEP: 50000-000"));
}

// Matrix labels: one label of six lines a page. "Todos do filtro" without a filter refuses, for envelopes
// as for labels, and closes.
TEST_F(Etiquetas, MatriciaisEFiltroAusente)
{
    const qint64 ana = cli(QStringLiteral("ANA JOÃO"), "X");
    cli(QStringLiteral("BIA"), "X");
    const report::TextReport t = etiquetasMatriciais(clientesEtiquetas(c, SelecaoEtiquetas::Marcados, 0, nullptr, QDate()));
    ASSERT_EQ(t.page(), 2);
    EXPECT_EQ(t.pageLines(1), (QStringList{QStringLiteral("%1 - ANA JOAO").arg(ana), "RUA A N.º 1", "Bairro : CENTRO",
                                           "RECIFE-PE", "CEP: 50000-000", ""}));

    Responder r;
    T_frmEtiquetaCli f;
    mostrar(f);
    clicar(f.optEnvelopes);
    EXPECT_TRUE(f.chkRemetente->isEnabled());
    clicar(f.filtroTodos);
    EXPECT_FALSE(f.txtCodigoCli->isVisible());
    clicar(f.btImpEtq);
    EXPECT_EQ(r.texts(), QStringList{"Faça primeiro um filtro !"});
    EXPECT_EQ(r.dialogCount(), 0);
    EXPECT_FALSE(f.isVisible());
}

} // namespace etiquetas_teste
