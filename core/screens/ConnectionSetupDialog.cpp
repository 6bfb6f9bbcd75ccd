#include "core/screens/ConnectionSetupDialog.h"

#include "platform/ui/T_frmMensagens.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ConnectionSetupDialog::ConnectionSetupDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ConnectionSetupDialog"));
    setWindowTitle(QStringLiteral("Conexão com o servidor"));
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    txtHost = new QLineEdit(QStringLiteral("127.0.0.1"), this);
    txtPorta = new QLineEdit(QStringLiteral("3306"), this);
    txtPorta->setValidator(new QIntValidator(1, 65535, txtPorta));
    txtUsuario = new QLineEdit(this);
    txtSenha = new QLineEdit(this);
    txtSenha->setEchoMode(QLineEdit::Password);
    txtBanco = new QLineEdit(QStringLiteral("tolv"), this);
    // The nodes of a cluster are given as a list separated by commas.
    txtHost->setMaxLength(connectionfile::larguraHost);
    txtHost->setToolTip(QStringLiteral("Para um cluster, os servidores separados por vírgulas"));
    txtUsuario->setMaxLength(20);
    txtSenha->setMaxLength(20);
    // A database name is never cut while typed or pasted: one longer than the file's field is refused
    // with its message when the file is written (a cut name would lead to another database).
    txtBanco->setMaxLength(64);
    form->addRow(QStringLiteral("Servidor:"), txtHost);
    form->addRow(QStringLiteral("Porta:"), txtPorta);
    form->addRow(QStringLiteral("Usuário:"), txtUsuario);
    form->addRow(QStringLiteral("Senha:"), txtSenha);
    form->addRow(QStringLiteral("Banco de dados:"), txtBanco);
    root->addLayout(form);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    botoes->button(QDialogButtonBox::Save)->setText(QStringLiteral("&Gravar"));
    botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancelar"));
    connect(botoes, &QDialogButtonBox::accepted, this, [this] {
        if (gravar())
            accept();
    });
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    root->addWidget(botoes);
}

bool ConnectionSetupDialog::gravar()
{
    if (txtHost->text().trimmed().isEmpty() || txtUsuario->text().trimmed().isEmpty() ||
        txtBanco->text().trimmed().isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Informe o servidor, o usuário e o banco de dados."), QLatin1Char('A'),
                                 {mbOk});
        return false;
    }
    try {
        // One server takes the port field; in a list, each server that names no port of its own.
        const QString porta = txtPorta->text().trimmed();
        QStringList servidores;
        for (const QString& parte : txtHost->text().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString h = parte.trimmed();
            if (!h.isEmpty())
                servidores << h;
        }
        QString host = txtHost->text().trimmed() + QLatin1Char(':') + porta;
        if (servidores.size() > 1) {
            for (QString& h : servidores)
                if (!h.contains(QLatin1Char(':')))
                    h += QLatin1Char(':') + porta;
            host = servidores.join(QLatin1Char(','));
        }
        gravarConexaoUnica(host, txtUsuario->text().trimmed(), txtSenha->text(), txtBanco->text().trimmed());
    } catch (const std::exception& e) {
        T_frmMensagens::Mensagem(QString::fromUtf8(e.what()), QLatin1Char('E'), {mbOk});
        return false;
    }
    T_frmMensagens::Mensagem(QStringLiteral("Arquivo de configuração gravado."), QLatin1Char('I'), {mbOk});
    return true;
}
