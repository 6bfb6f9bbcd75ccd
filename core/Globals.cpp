/*
 * Defines the program's globals with the values they hold until start-up and login replace them.
 */
#include "core/Globals.h"

QString glb_host;
QString glb_usuario;
QString glb_senha;
QString glb_banco;
QString glb_porta;
QString glb_socket;

// The starting values agree with each other: branch "00001", table "produtos" and glb_matriz true
// all describe the head office.
QString glb_filial = QStringLiteral("00001");
QString glb_operador;
QString glb_grupo;
QString glb_ip;
QDate glb_data;
QString glb_tabelaProdutos = QStringLiteral("produtos");
bool glb_matriz = true;
int glb_caixaAberto = 0;
bool glb_PAF = false;
QString glb_titulo = QStringLiteral("TOLV.net - Enterprise");
QString glb_versao;
int glb_logoff = 0;
bool glb_bancoAtualizado = false;
QString glb_crtEmpresa;
QString glb_imagemDesktop;
QString glb_mensagemAtualizacao;
QString glb_cartaoFidelidade;
QString glb_nomeCartaoFidelidade;

QString glb_campoLiberacao;
QString glb_operadorLiberacao;
QString glb_liberado = QStringLiteral("N");
