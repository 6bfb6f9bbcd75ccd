/*
 * Checks the bar code reader support without a device: reading the INI settings, translating port
 * and suffix, cutting incoming bytes into codes, and choosing what a screen receives. A
 * LeitorCodigos is configured first and then fed through alimentar, and it emits codigoLido for
 * each completed code.
 */
#include "core/access/LeitorCodigos.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(LeitorCodigosTest, ConfiguracaoDoArquivo)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("LCBConfig.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "[Default]\r\nPorta=COM2\r\nUsarFila=true\r\nSufixo=#13\r\nExcluirSufixo=TRUE\r\nAtivar=True\r\n"
        "[Device]\r\nBaud=9600\r\nData=8\r\nHandShake=0\r\nHardFlow=false\r\nSoftFlow=false\r\nParity=0\r\nStop=0\r\n");
    // Closing writes out the buffered text before the file is read back.
    f.close();
    const auto c = acesso::lerConfiguracaoLeitor(ini);
    EXPECT_TRUE(c.ativar);
    EXPECT_TRUE(c.usarFila);
    EXPECT_TRUE(c.excluirSufixo);
    EXPECT_EQ(c.baud, 9600);
    // COM ports count from 1 and ttyS devices from 0, so COM2 becomes ttyS1. Below, "#13" stands
    // for character code 13, the carriage return.
    EXPECT_EQ(acesso::dispositivoDaPorta(c.porta), QStringLiteral("/dev/ttyS1"));
    EXPECT_EQ(acesso::sufixoReal(c.sufixo), QStringLiteral("\r"));
}

TEST(LeitorCodigosTest, NumeroFaltandoEErro)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("LCBConfig.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A Baud that is not a number raises an error even though Ativar is false.
    f.write("[Default]\r\nAtivar=false\r\n[Device]\r\nBaud=x\r\n");
    f.close();
    EXPECT_THROW(acesso::lerConfiguracaoLeitor(ini), std::runtime_error);
}

TEST(LeitorCodigosTest, CortaNoSufixo)
{
    acesso::LeitorCodigos l;
    acesso::ConfiguracaoLeitor c;
    c.sufixo = QStringLiteral("#13");
    c.excluirSufixo = true;
    l.configurar(c);
    QStringList lidos;
    QObject::connect(&l, &acesso::LeitorCodigos::codigoLido, [&](const QString& s) { lidos << s; });
    l.alimentar("78912");
    // Completes the held "78912" to 7891234, then yields 7890. The trailing "12" has no suffix
    // yet, so it is not reported.
    l.alimentar("34\r7890\r12");
    EXPECT_EQ(lidos, QStringList({QStringLiteral("7891234"), QStringLiteral("7890")}));
    EXPECT_EQ(l.ultimoCodigo(), QStringLiteral("7890"));
}

TEST(LeitorCodigosTest, Roteamento)
{
    // The code is trimmed and joined to the typed "3*", whose number becomes the quantity. Further
    // down, PDV joins "12" and "34" to "1234", ConsultaPrecos replaces the typed "x", and a screen
    // without a route gives an empty tela.
    auto d = acesso::rotearCodigo(QStringLiteral("PDV2"), QStringLiteral("3*"), QStringLiteral(" 789 "));
    EXPECT_EQ(d.texto, QStringLiteral("3*789"));
    EXPECT_EQ(d.quantidade, QStringLiteral("3"));
    d = acesso::rotearCodigo(QStringLiteral("PDV"), QStringLiteral("12"), QStringLiteral("34 "));
    EXPECT_EQ(d.texto, QStringLiteral("1234"));
    d = acesso::rotearCodigo(QStringLiteral("ConsultaPrecos"), QStringLiteral("x"), QStringLiteral("555"));
    EXPECT_EQ(d.texto, QStringLiteral("555"));
    EXPECT_TRUE(acesso::rotearCodigo(QStringLiteral("Clientes"), QString(), QStringLiteral("1")).tela.isEmpty());
}

} // namespace
