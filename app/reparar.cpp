// tolv-reparar: repairs every table of the program's database with the server's own check tool
// (mariadb-check --auto-repair), started by the repair tool of the program, which ends meanwhile.
// Arguments: the client options file written by the program (deleted here when the check ends) and
// the database. Shows the tool's output as it comes.

#include "core/Reparo.h"
#include "platform/ui/QtTranslations.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::installQtTranslations();
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "uso: tolv-reparar <arquivo de opções> <banco>\n");
        return 2;
    }
    const QString opcoes = args[1];
    QDialog janela;
    janela.setWindowTitle(QStringLiteral("Reparar tabelas"));
    janela.resize(640, 420);
    auto* layout = new QVBoxLayout(&janela);
    auto* status = new QLabel(
        QStringLiteral("Verificando e reparando as tabelas de ") + args[2] + QStringLiteral(" ..."), &janela);
    auto* saida = new QPlainTextEdit(&janela);
    saida->setReadOnly(true);
    auto* fechar = new QPushButton(QStringLiteral("&Fechar"), &janela);
    fechar->setEnabled(false);
    layout->addWidget(status);
    layout->addWidget(saida, 1);
    layout->addWidget(fechar);
    QObject::connect(fechar, &QPushButton::clicked, &janela, &QDialog::accept);

    QProcess verificacao;
    verificacao.setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(&verificacao, &QProcess::readyRead, saida,
                     [&] { saida->appendPlainText(QString::fromLocal8Bit(verificacao.readAll()).trimmed()); });
    const auto terminar = [&](const QString& texto) {
        QFile::remove(opcoes);
        status->setText(texto);
        fechar->setEnabled(true);
    };
    QObject::connect(&verificacao, &QProcess::finished, &janela, [&](int codigo, QProcess::ExitStatus estado) {
        terminar(estado == QProcess::NormalExit && codigo == 0
                     ? QStringLiteral("Reparo concluído. Inicie o sistema novamente.")
                     : QStringLiteral("O reparo terminou com erro (código %1). Procure um técnico.").arg(codigo));
    });
    QObject::connect(&verificacao, &QProcess::errorOccurred, &janela, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            terminar(QStringLiteral("Não foi possível iniciar o mariadb-check."));
    });
    verificacao.start(QStringLiteral("mariadb-check"), reparo::argumentosReparo(opcoes, args[2]));
    janela.exec();
    QFile::remove(opcoes);
    return 0;
}
