#pragma once
// The person at the library's virtual reader: FP_VIRTUAL_DEVICE names a socket in a folder of the test,
// which takes one command per connection ("SCAN <finger>" is a finger placed on the reader). Each time
// the reader asks for a finger, the person places the one held, or clicks "Cancelar" on the prompt at
// the capture chosen; what the reader asked and what its prompt said are noted.

#include "session/AvisoLeitor.h"
#include "session/leitor/LeitorFprint.h"
#include "platform/testkit/Usuario.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

class DedoVirtual {
public:
    // Points the library at the virtual reader (before the reader first looks for one).
    DedoVirtual()
    {
        EXPECT_TRUE(pasta.isValid());
        socket = pasta.filePath(QStringLiteral("leitor"));
        qputenv("FP_VIRTUAL_DEVICE", QFile::encodeName(socket));
    }
    ~DedoVirtual() { qunsetenv("FP_VIRTUAL_DEVICE"); }

    // The reader's finger comes from this person.
    void atender(LeitorFprint& leitor)
    {
        leitor.dedoSimulado = [this](int feitas, int total) {
            pedidos << QStringLiteral("%1/%2").arg(feitas).arg(total);
            auto* aviso = qobject_cast<AvisoLeitor*>(QApplication::activeModalWidget());
            ASSERT_NE(aviso, nullptr) << "the prompt is up while the reader waits";
            ASSERT_TRUE(aviso->isVisible());
            avisos << aviso->lblAviso->text();
            if (cancelarNa == feitas)
                testkit::clicar(aviso->btCancelar);
            else
                comando("SCAN " + dedo);
        };
    }

    // One command to the virtual reader; the library reads it when its loop next runs.
    void comando(const QByteArray& texto)
    {
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(s, 0);
        sockaddr_un endereco{};
        endereco.sun_family = AF_UNIX;
        const QByteArray c = QFile::encodeName(socket);
        ASSERT_LT(size_t(c.size()), sizeof(endereco.sun_path));
        memcpy(endereco.sun_path, c.constData(), size_t(c.size()));
        ASSERT_EQ(::connect(s, reinterpret_cast<sockaddr*>(&endereco), sizeof(endereco)), 0) << socket.toStdString();
        EXPECT_EQ(::write(s, texto.constData(), size_t(texto.size())), texto.size());
        ::close(s);
    }

    QTemporaryDir pasta;
    QString socket;
    QByteArray dedo = "indicador-direito";
    int cancelarNa = -1; // the capture at which "Cancelar" is clicked instead
    QStringList pedidos; // "captures done/captures needed" of each request for a finger
    QStringList avisos;  // the prompt's text at each request
};
