-- Payables: the bills the business owes, one row per instalment, and the credits owed to customers
-- ("haver"); the payables sectors and their sub-sectors with the payment defaults they carry.
-- A row is open while quitado is not 'S' and cancelado is 'N'; marcado 'X' with ip names the
-- workstation that marked it for its next payment or reversal.

CREATE TABLE IF NOT EXISTS contaspagar (
  Codigo INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  documento VARCHAR(20) NOT NULL DEFAULT '',
  empresa VARCHAR(50) NOT NULL DEFAULT '',
  historico TEXT NULL,
  valor DECIMAL(12,2) NOT NULL DEFAULT 0,
  vencimento DATE NULL,
  datadocumento DATE NULL,
  data DATE NULL,
  nrparcela VARCHAR(5) NOT NULL DEFAULT '',
  setor VARCHAR(40) NOT NULL DEFAULT '',
  codigoset INT NOT NULL DEFAULT 0,
  subsetor VARCHAR(40) NOT NULL DEFAULT '',
  codigosubset INT NOT NULL DEFAULT 0,
  conta VARCHAR(5) NOT NULL DEFAULT '',
  descricao VARCHAR(40) NOT NULL DEFAULT '',
  subconta VARCHAR(5) NOT NULL DEFAULT '',
  descricaosubconta VARCHAR(40) NOT NULL DEFAULT '',
  despesa CHAR(1) NOT NULL DEFAULT '',
  CodigoFilial VARCHAR(5) NOT NULL DEFAULT '',
  grupo VARCHAR(15) NOT NULL DEFAULT '',
  contabancaria VARCHAR(20) NOT NULL DEFAULT '',
  cheque DECIMAL(20,0) NOT NULL DEFAULT 0,
  recebida CHAR(1) NOT NULL DEFAULT 'N',
  marcado CHAR(1) NOT NULL DEFAULT '',
  ip VARCHAR(15) NOT NULL DEFAULT '',
  quitado CHAR(1) NOT NULL DEFAULT 'N',
  dataPagamento DATE NULL,
  cancelado CHAR(1) NOT NULL DEFAULT 'N',
  interpolador VARCHAR(8) NOT NULL DEFAULT '',
  usuario VARCHAR(10) NOT NULL DEFAULT '',
  operadorlancamento VARCHAR(10) NOT NULL DEFAULT '',
  codigocliente INT NOT NULL DEFAULT 0,
  nomeCliente VARCHAR(50) NOT NULL DEFAULT '',
  multa DECIMAL(7,2) NOT NULL DEFAULT 0,
  jurosaodia DECIMAL(7,2) NOT NULL DEFAULT 0,
  codcontadespesa INT NOT NULL DEFAULT 0,
  codsubcontadespesa INT NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Completes a smaller table made before this file existed.
ALTER TABLE contaspagar
  ADD COLUMN IF NOT EXISTS documento VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS empresa VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS historico TEXT NULL,
  ADD COLUMN IF NOT EXISTS valor DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS vencimento DATE NULL,
  ADD COLUMN IF NOT EXISTS datadocumento DATE NULL,
  ADD COLUMN IF NOT EXISTS data DATE NULL,
  ADD COLUMN IF NOT EXISTS nrparcela VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS setor VARCHAR(40) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS codigoset INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS subsetor VARCHAR(40) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS codigosubset INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS conta VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS descricao VARCHAR(40) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS subconta VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS descricaosubconta VARCHAR(40) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS despesa CHAR(1) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS CodigoFilial VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS grupo VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS contabancaria VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cheque DECIMAL(20,0) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS recebida CHAR(1) NOT NULL DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS marcado CHAR(1) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS ip VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS quitado CHAR(1) NOT NULL DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS dataPagamento DATE NULL,
  ADD COLUMN IF NOT EXISTS cancelado CHAR(1) NOT NULL DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS interpolador VARCHAR(8) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS usuario VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS operadorlancamento VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS codigocliente INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS nomeCliente VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS multa DECIMAL(7,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS jurosaodia DECIMAL(7,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codcontadespesa INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codsubcontadespesa INT NOT NULL DEFAULT 0,
  ALTER COLUMN quitado SET DEFAULT 'N',
  ALTER COLUMN cancelado SET DEFAULT 'N',
  ALTER COLUMN marcado SET DEFAULT '',
  -- The open list and its totals per branch, the marks of a workstation, a creditor's documents.
  ADD INDEX IF NOT EXISTS ix_contaspagar_abertos (cancelado, quitado, CodigoFilial, vencimento, valor),
  ADD INDEX IF NOT EXISTS ix_contaspagar_marcas (ip, marcado),
  ADD INDEX IF NOT EXISTS ix_contaspagar_documento (documento),
  ADD INDEX IF NOT EXISTS ix_contaspagar_empresa (empresa, documento),
  ADD INDEX IF NOT EXISTS ix_contaspagar_cliente (codigocliente);

-- Payables sectors; the lists are not filtered by branch.
CREATE TABLE IF NOT EXISTS setorcp (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  codigo VARCHAR(4) NOT NULL,
  descricao VARCHAR(40) NOT NULL DEFAULT '',
  UNIQUE KEY ux_setorcp_codigo (codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Sub-sectors of a sector, with what a new payable of the sub-sector takes: the bank account its
-- payment debits and the expense account and sub-account posted when it is paid.
CREATE TABLE IF NOT EXISTS subsetorcp (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigo VARCHAR(4) NOT NULL,
  descricao VARCHAR(40) NOT NULL DEFAULT '',
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  codigosetor VARCHAR(4) NOT NULL DEFAULT '',
  descricaosetor VARCHAR(40) NOT NULL DEFAULT '',
  contadebito CHAR(1) NOT NULL DEFAULT 'N',
  contabancaria VARCHAR(20) NOT NULL DEFAULT '',
  conta VARCHAR(5) NOT NULL DEFAULT '',
  descricaoconta VARCHAR(45) NOT NULL DEFAULT '',
  subconta VARCHAR(5) NOT NULL DEFAULT '',
  descricaosubconta VARCHAR(45) NOT NULL DEFAULT '',
  UNIQUE KEY ux_subsetorcp_codigo (codigosetor, codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The expense chart kept per branch and company group, with the nature of each account; a
-- sub-account is one row per branch, account and code.
ALTER TABLE despesas
  ADD COLUMN IF NOT EXISTS grupo VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS natureza VARCHAR(2) NOT NULL DEFAULT '02',
  ALTER COLUMN liberada SET DEFAULT 'S';
ALTER TABLE despesasub
  ADD COLUMN IF NOT EXISTS grupo VARCHAR(15) NOT NULL DEFAULT '',
  ALTER COLUMN liberada SET DEFAULT 'S';
CALL ChaveUnicaSePossivel('despesasub', 'ux_despesasub_chave', 'codigofilial, idconta, idsubconta');

-- Fixed assets: groups and sub-groups (linked by description: a sub-group names its group's
-- description, an asset names both), and the assets, one row per number and branch. A number is unique
-- within its branch: two workstations saving one number at once cannot both succeed. Empty warranty
-- and maintenance dates are NULL; the notice of maintenances due reads (situacao, datamanutencao).
CREATE TABLE IF NOT EXISTS imobilizadosgrupo (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  descricao VARCHAR(40) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS imobilizadossubgrupo (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  grupo VARCHAR(40) NOT NULL DEFAULT '',
  descricao VARCHAR(40) NOT NULL DEFAULT '',
  KEY ix_imobilizadossubgrupo_grupo (grupo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS imobilizados (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  numero VARCHAR(10) NOT NULL DEFAULT '',
  descricao VARCHAR(50) NOT NULL DEFAULT '',
  grupo VARCHAR(40) NOT NULL DEFAULT '',
  subgrupo VARCHAR(40) NOT NULL DEFAULT '',
  quantidade DECIMAL(10,2) NOT NULL DEFAULT 0,
  valor DECIMAL(14,2) NOT NULL DEFAULT 0,
  taxadepreciacaoano DECIMAL(8,2) NOT NULL DEFAULT 0,
  depreciacaoacumulada DECIMAL(12,2) NOT NULL DEFAULT 0,
  dataaquisicao DATE NULL,
  validadegarantia DATE NULL,
  datamanutencao DATE NULL,
  situacao VARCHAR(15) NOT NULL DEFAULT 'Ativo',
  operadorcadastro VARCHAR(10) NOT NULL DEFAULT '',
  data DATE NULL,
  obs LONGTEXT NULL,
  operadortransferencia VARCHAR(10) NOT NULL DEFAULT '',
  datasituacao DATE NULL,
  empresafornecedora VARCHAR(30) NOT NULL DEFAULT '',
  notafiscalcompra VARCHAR(10) NOT NULL DEFAULT '',
  UNIQUE KEY ux_imobilizados_numero (codigofilial, numero),
  KEY ix_imobilizados_manutencao (situacao, datamanutencao)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The accumulated depreciation of every active asset of every branch, on the server's date: straight
-- line on one unit's value, value x yearly rate / 100 / 365 for each day since the acquisition, kept
-- between 0 (an acquisition date in the future) and the value (fully depreciated). Assets in any other
-- situation keep the value computed while they were active. The same formula is
-- imobilizado::depreciacaoAcumulada.
DELIMITER $$
CREATE OR REPLACE PROCEDURE DepreciarImobilizados()
BEGIN
  UPDATE imobilizados
     SET depreciacaoacumulada =
           LEAST(GREATEST(ROUND(valor * taxadepreciacaoano
                                * (TO_DAYS(CURRENT_DATE) - TO_DAYS(COALESCE(dataaquisicao, CURRENT_DATE)))
                                / 36500, 2), 0), valor)
   WHERE situacao = 'Ativo';
END$$
DELIMITER ;

ALTER TABLE contaspagar ADD INDEX IF NOT EXISTS ix_contaspagar_interpolador (interpolador);
-- The finance (factoring) company the shop sells its credit sales to; its register keeps the first row.
CREATE TABLE IF NOT EXISTS financeira (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ncontrato VARCHAR(10) NOT NULL DEFAULT '',
  datacontrato DATE NULL,
  empresa VARCHAR(30) NOT NULL DEFAULT '',
  fantasia VARCHAR(30) NOT NULL DEFAULT '',
  cnpj VARCHAR(18) NOT NULL DEFAULT '',
  inscricao VARCHAR(20) NOT NULL DEFAULT '',
  endereco VARCHAR(40) NOT NULL DEFAULT '',
  cidade VARCHAR(30) NOT NULL DEFAULT '',
  bairro VARCHAR(20) NOT NULL DEFAULT '',
  cep VARCHAR(10) NOT NULL DEFAULT '',
  estado VARCHAR(2) NOT NULL DEFAULT '',
  telefone1 VARCHAR(16) NOT NULL DEFAULT '',
  telefone2 VARCHAR(16) NOT NULL DEFAULT '',
  telefone3 VARCHAR(16) NOT NULL DEFAULT '',
  email VARCHAR(40) NOT NULL DEFAULT '',
  inscricaomunicipal VARCHAR(20) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The expense accounts and sub-accounts of a branch that the financial closing lists, and whether it
-- deducts them (abater 'S'). One entry per branch, account and sub-account.
CREATE TABLE IF NOT EXISTS contfinanceiro (
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  conta INT NOT NULL DEFAULT 0,
  descricao VARCHAR(30) NOT NULL DEFAULT '',
  subconta INT NOT NULL DEFAULT 0,
  descricaosub VARCHAR(30) NOT NULL DEFAULT '',
  abater CHAR(1) NOT NULL DEFAULT 'N',
  UNIQUE KEY ux_contfinanceiro (codigofilial, conta, subconta)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
