/*
 * Asks which employee carries out one service line of an order and stores the answer. The
 * constructor fills the labels and the list from the caller's values and keeps just the order
 * number and the service code, which btAtribuirClick needs to find the line. The dialog ends
 * accepted only after a successful write, and the services form relies on that to decide whether
 * to reload its items.
 */
#include "services/screens/T_FrmServicoProdutor.h"

#include "core/DataModules.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "services/Finalizacao.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

T_FrmServicoProdutor::T_FrmServicoProdutor(int numero, const QString& codigo, const QString& servico,
                                           const QString& atual, const QStringList& funcionarios, QWidget* parent)
    : ui::Form(parent), numero_(numero), codigo_(codigo)
{
    setObjectName(QStringLiteral("pnlFuncionario"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    auto* g = new QGridLayout(this);
    lblDescricao = new QLabel(QStringLiteral("Descrição: ") + servico, this);
    lblOS = new QLabel(QStringLiteral("OS: ") + QString::number(numero), this);
    cboFuncionario = new QComboBox(this);
    cboFuncionario->setObjectName(QStringLiteral("cboFuncionario"));
    cboFuncionario->addItems(funcionarios);
    cboFuncionario->setMinimumWidth(220);
    const int i = cboFuncionario->findText(atual);
    // The present producer is preselected. One who is blank or not in the list gives the first
    // employee: with "A" and "B" listed, "B" selects 1 and "C" selects 0. An empty list selects
    // nothing.
    cboFuncionario->setCurrentIndex(i >= 0 ? i : (funcionarios.isEmpty() ? -1 : 0));
    btAtribuir = botaoNomeado(this, "btAtribuir", QStringLiteral("Atribuir"));
    btSair = botaoNomeado(this, "btSair", QStringLiteral("Sair"));
    g->addWidget(lblDescricao, 0, 0, 1, 2);
    g->addWidget(lblOS, 1, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Funcionário:"), this), 2, 0);
    g->addWidget(cboFuncionario, 2, 1);
    g->addWidget(btAtribuir, 3, 0);
    g->addWidget(btSair, 3, 1);
    connect(btAtribuir, &QPushButton::clicked, this, &T_FrmServicoProdutor::btAtribuirClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    cboFuncionario->setFocus();
}

void T_FrmServicoProdutor::btAtribuirClick()
{
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma a atribuição deste serviço ao funcionário?"),
                                  QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    // A failed write is shown and leaves the dialog open, so the operator can try again or leave.
    if (ui::comErroMostrado([&] {
            oficina::atribuirProdutor(_dm12().connection(), numero_, codigo_, cboFuncionario->currentText());
        }))
        accept();
}
