// The reference files of the record's lists: the built-in copies, a copy of the installation folder
// taking their place, and the state box that offers them.

#include "Fixture.h"
#include "core/ReferenciasLocais.h"
#include "customers/screens/T_FrmCadClientes.h"
#include "platform/files/Paths.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

using namespace clientes;
using namespace testkit;

namespace catalogos_teste {

TEST(Catalogos, ArquivosEmbutidosEDaPastaDeInstalacao)
{
    QTemporaryDir home;
    paths::setHomeForTests(home.path());
    const QStringList ufs = referencias::estados();
    EXPECT_EQ(ufs.size(), 27);
    EXPECT_TRUE(ufs.contains(QStringLiteral("SP - São Paulo")));
    const QStringList pe = referencias::municipios(QStringLiteral("PE"));
    EXPECT_EQ(pe.size(), 185);
    EXPECT_TRUE(pe.contains(QStringLiteral("Recife")));
    EXPECT_TRUE(referencias::tiposEndereco().contains(QStringLiteral("RUA")));
    EXPECT_TRUE(referencias::tiposBairro().contains(QStringLiteral("BAIRRO")));

    // The installation folder's own file is read first (its name matched without regard to case).
    QFile f(home.filePath(QStringLiteral("TipoEndereco.XML")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
            "<FIELD attrname=\"nomeTipo\" fieldtype=\"string\" WIDTH=\"10\"/></FIELDS><PARAMS/></METADATA>"
            "<ROWDATA><ROW nomeTipo=\"SERVIDAO\"/></ROWDATA></DATAPACKET>");
    f.close();
    EXPECT_EQ(referencias::tiposEndereco(), QStringList{QStringLiteral("SERVIDAO")});
    QFile ruim(home.filePath(QStringLiteral("tipoBairro.xml")));
    ASSERT_TRUE(ruim.open(QIODevice::WriteOnly));
    ruim.write("<DATAPACKET");
    ruim.close();
    EXPECT_THROW(referencias::tiposBairro(), std::runtime_error);
}

class CaixaEstado : public clientes_teste::ClientesTeste {};

// The state box offers "code - name" once entered; "PE" passes typed by hand, "SP" typed by hand does
// not, the entry picked from the list does and is stored as its code.
TEST_F(CaixaEstado, EntradasDoArquivoEEstadoDigitado)
{
    QTemporaryDir home;
    paths::setHomeForTests(home.path());
    struct Caso {
        QString digitado;
        QStringList mensagens;
    };
    const std::vector<Caso> casos = {
        {QStringLiteral("PE"), {}},
        {QStringLiteral("SP"), {QStringLiteral("Estado 'SP' não existe !")}},
        {QStringLiteral("SP - São Paulo"), {}},
    };
    for (const Caso& k : casos) {
        Responder r;
        T_FrmCadClientes f(T_FrmCadClientes::Modo::Novo);
        f.TxtNome->setText(QStringLiteral("FULANO"));
        mostrar(f);
        clicarEm(f.TxtEstado);
        EXPECT_EQ(f.TxtEstado->count(), 27);
        digitar(k.digitado);
        clicarEm(f.txtnumero);
        EXPECT_EQ(r.texts(), k.mensagens) << k.digitado.toStdString();
    }
}

} // namespace catalogos_teste
