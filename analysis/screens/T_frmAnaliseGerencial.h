#pragma once
// "Análise Gerencial": the management assistant of one branch, a tab of the main window. Six pages of
// charts and counters over the day's samples and the branch's figures (analysis/AssistenteGerencial.h),
// turned every 10 s, reloaded every 30 min and at every branch change. The load is a chain of steps on
// the program's clock, each with its own error text; a reload asked during a load runs once after it.
// The detail buttons open other subsystems' screens through hooks that app/ fills; a button whose
// screen is not installed stays disabled.

#include "analysis/AssistenteGerencial.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;
namespace chart {
class Grafico;
}

class T_frmAnaliseGerencial : public QWidget {
    Q_OBJECT
public:
    explicit T_frmAnaliseGerencial(QWidget* parent = nullptr);

    // The other subsystems' screens, each given its owner.
    static std::function<void(QWidget*)>& abrirAuditoria();
    static std::function<void(QWidget*)>& abrirRelCaixa(); // the report scope "F" is set by app/
    static std::function<void(QWidget*)>& abrirGrafMetaVendedor();
    // The monthly sales; the product register on the products at or below their minimum stock; the
    // customer list on today's birthdays of the logged-in branch.
    static std::function<void(QWidget*)>& abrirVendasMensal();
    static std::function<void(QWidget*)>& abrirProdutosEstoqueMinimo();
    static std::function<void(QWidget*)>& abrirAniversariantes();
    static std::function<void(QWidget*)>& abrirContasPagar();

    QTabWidget* PageControl1;
    chart::Grafico *graficoAuditoria, *graficoVendaDiaria, *graficoTicket, *graficoVendedores, *graficoInadimplencia;
    QLabel *lblAniversariantes, *lblEstoqueMinimo, *lblContasPagarHoje, *lblContasPagarAmanha, *lblTotalVendas;
    QLineEdit *txtTotalContasPagarHoje, *txtTotalContasPagarAmanha, *txtVendasMes;
    QCheckBox *RxSwitch1, *RxSwitch2;
    QLabel *lblRxSwitch1, *lblRxSwitch2, *lblDataAtualizacao, *pnlAguarde;
    QComboBox* cboFilial;
    QTimer *Timer1, *Timer2;
    QPushButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4, *SpeedButton5, *SpeedButton6, *SpeedButton7,
        *SpeedButton8, *SpeedButton9, *Spdetalhesaldo;

    void AtualizarInformacoes();
    bool carregando() const { return passo_ > 0; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void proximoPasso();
    void executarPasso(int passo);
    QString filial() const;
    // What a detail button asks before it opens: a right column held on "S", refused with its own
    // message; or the rights of the main window's menu entry (acaoMenu) that opens the same screen.
    struct AcessoDetalhe {
        QString direito, recusa;
        QChar tipo;
        QString acaoMenu;
    };
    bool podeAbrir(const AcessoDetalhe& a);
    void detalhe(const std::function<void(QWidget*)>& abrir, const AcessoDetalhe& a);
    int passo_ = 0;
    bool pendente_ = false;
    bool exibida_ = false;
    std::optional<std::vector<gerencial::AmostraGerencial>> amostras_;
};
