#pragma once
// "Comandos do ECF/TEF/Configurações": the commands an operator gives the workstation's fiscal printer
// outside a sale (X reading, drawer, cancelling the last coupon, Z reduction with the capture of its
// type-60 data, the opening of the till, the type-60 captures on request), the workstation's printing
// settings and the entry to the system parameters. Every printer command goes through the operations
// of CupomFiscal.h, DiaFiscal.h and NaoFiscal.h.
//
// The caller creates it, sets whether a till may be opened, and shows it modally:
//   T_FrmMenuECF f(parent);
//   f.iniciarMovimentoPermitido = glb_caixaAberto == 0 && <the day is in order>;
//   f.showModal();
// The windows of other subsystems it opens (the till opening, the parameters) are hooks the program
// installs; a button whose hook is not installed stays disabled.

#include "fiscal/DiaFiscal.h"
#include "platform/ui/Form.h"

#include <functional>

class QAction;
class QCheckBox;
class QFrame;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class T_FrmMenuECF : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmMenuECF(QWidget* parent = nullptr);

    // "&6 - Iniciar movimento" opens a till: allowed while this workstation's till is closed and the
    // business day is in order (the caller knows both).
    bool iniciarMovimentoPermitido = false;

    // The till opening (T_FrmAberCaixa in opening mode, modal) and the system parameters
    // (T_FrmConfigParam, modal).
    static inline std::function<void(QWidget*)> abrirCaixa;
    static inline std::function<void(QWidget*)> configurarParametros;
    // "&3 - Cancelar Ultimo cupom" once asked and released: the printer's last coupon cancelled together
    // with the recorded sale it belongs to, the operator told what happened (the sales documents' rule;
    // the second argument is the releasing operator). True when the printer cancelled the coupon. Not
    // installed: the printer cancels and the workstation's sale rows and coupon marker go.
    static inline std::function<bool(QWidget*, const QString&)> cancelarUltimoCupom;

    QString mensagem;
    // The TEF network of the administrative function chosen in the TEF drop-down (0, 3 or 4).
    int redecartao = 0;

    QLabel* lblTitulo;
    QTabWidget* PageControl1;
    // Tab "Menu FISCAL - Ferramentas ECF"
    QPushButton* btLeituraX;
    QPushButton* btAbrirGaveta;
    QPushButton* btCancelarCupom;
    QPushButton* btReducaoZ;
    QPushButton* txECFExportar;
    QPushButton* btIniciarMov;
    QPushButton* btTefAdm;
    QPushButton* btUtilECF;
    QPushButton* bt60m;
    QPushButton* bt60a;
    // The export drop-down.
    QAction* mnMemoriaFiscal;
    QAction* mnSintegraBematech;
    QAction* mnSintegraDaruma;
    QAction* mnMapaResumo;
    QAction* mnDownloadMFD;
    // The TEF drop-down: the managers of networks 0, 3 and 4, and the dedicated client.
    QAction* mnTefRede0;
    QAction* mnTefRede3;
    QAction* mnTefRede4;
    QAction* mnAdmTefDedicado;
    // Tab "Impressoras"
    QComboBox* cboModCupom;
    QComboBox* cbocarne;
    QComboBox* cboEntradaCarne;
    QComboBox* cborecibo;
    QLineEdit* txtAvancoLinhas;
    QComboBox* cboImpressora;
    QComboBox* cboModeloRecibo;
    QLineEdit* txtUsaGerenciador;
    QLineEdit* txtDiretoImp;
    QComboBox* CboImpCheque;
    QPushButton* btRestaurar;
    QPushButton* btSalvarImpressao;
    // The fiscal-memory panel (hidden until "Memória Fiscal" is chosen).
    QFrame* pnlMemoriaFiscal;
    QLineEdit* txtDataInicialMF;
    QLineEdit* txtDataFinalMF;
    QCheckBox* chkGravarArquivo;
    QCheckBox* chkSimplificada;
    QPushButton* btOkMF;
    QPushButton* btCancelarMF;
    // Tab "Configurações"
    QPushButton* btConfigurar;
    QPushButton* btFechar;

    void FormShow();
    void btLeituraXClick();
    void btAbrirGavetaClick();
    void btCancelarCupomClick();
    void btReducaoZClick();
    void btIniciarMovClick();
    void btUtilECFClick();
    void bt60mClick();
    void bt60aClick();
    void tefAdmClick(int rede);
    void mnAdmTefDedicadoClick();
    void mnMemoriaFiscalClick();
    void btOkMFClick();
    void mnSintegraBematechClick();
    void mnSintegraDarumaClick();
    void mnMapaResumoClick();
    void mnDownloadMFDClick();
    void btRestaurarClick();
    void btSalvarImpressaoClick();
    void btConfigurarClick();

protected:
    void primeiraExibicao() override;

private:
    QWidget* abaFerramentas();
    QWidget* abaImpressoras();
    QWidget* abaConfiguracoes();
    QWidget* painelMemoriaFiscal();
    void capturar60(bool mestre);
    // What the Z reduction needs besides the printer: the branch, its pre-sale database, the day.
    static fiscal::ReducaoZ reducaoZ();
};
