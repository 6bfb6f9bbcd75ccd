-- Reference tables kept by the small register screens of the configuration.

-- Sales classes of each branch: a 4-digit code unique within the branch.
CREATE TABLE IF NOT EXISTS classe (
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  codigo VARCHAR(4) NOT NULL DEFAULT '',
  descricao VARCHAR(20) NOT NULL DEFAULT '',
  percentual DECIMAL(15,2) NOT NULL DEFAULT 0,
  somar CHAR(1) NOT NULL DEFAULT 'S',
  PRIMARY KEY (codigofilial, codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The shop's CFOP operations: entries ("E") and exits ("S") offered by the product register.
CREATE TABLE IF NOT EXISTS nfoperacao (
  inc INT NOT NULL AUTO_INCREMENT,
  codigo VARCHAR(10) NOT NULL DEFAULT '',
  descricao VARCHAR(50) NOT NULL DEFAULT '',
  tipo CHAR(1) NOT NULL DEFAULT '',
  PRIMARY KEY (inc)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Fiscal classes, the same for all branches: base reduction and the ICMS rates by customer kind.
CREATE TABLE IF NOT EXISTS classefiscal (
  inc INT NOT NULL AUTO_INCREMENT,
  codigo VARCHAR(3) NOT NULL DEFAULT '',
  descricao VARCHAR(40) NOT NULL DEFAULT '',
  reducao DECIMAL(15,2) NOT NULL DEFAULT 0,
  UsarICMSDiferenciado CHAR(1) NOT NULL DEFAULT 'N',
  ICMSEstadoPJ DECIMAL(15,2) NOT NULL DEFAULT 0,
  ICMSEstadoPF DECIMAL(15,2) NOT NULL DEFAULT 0,
  ICMSOutroEstadoPJ DECIMAL(15,2) NOT NULL DEFAULT 0,
  ICMSOutroEstadoPF DECIMAL(15,2) NOT NULL DEFAULT 0,
  ICMSSTEstadoPJ DECIMAL(15,2) NOT NULL DEFAULT 0,
  ICMSSTEstadoPF DECIMAL(15,2) NOT NULL DEFAULT 0,
  ICMSSTOutroEstadoPJ DECIMAL(15,2) NOT NULL DEFAULT 0,
  ICMSSTOutroEstadoPF DECIMAL(15,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (inc)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The rest of a fiscal class: standard rate, out-of-state and ST reductions, CSTs, CFOPs and the legal
-- texts of the invoices. A code belongs to one class only (the rate helpers read a class by its code).
ALTER TABLE classefiscal ADD COLUMN IF NOT EXISTS reducaoforaEstado DECIMAL(15,2) NOT NULL DEFAULT 0;
ALTER TABLE classefiscal ADD COLUMN IF NOT EXISTS ICMSpadrao DECIMAL(15,2) NOT NULL DEFAULT 0;
ALTER TABLE classefiscal ADD COLUMN IF NOT EXISTS reducaoSTestado DECIMAL(15,2) NOT NULL DEFAULT 0;
ALTER TABLE classefiscal ADD COLUMN IF NOT EXISTS reducaoSTForaEstado DECIMAL(15,2) NOT NULL DEFAULT 0;
ALTER TABLE classefiscal ADD COLUMN IF NOT EXISTS tributacaoEstado VARCHAR(3) NOT NULL DEFAULT '';
ALTER TABLE classefiscal ADD COLUMN IF NOT EXISTS tributacaoForaEstado VARCHAR(3) NOT NULL DEFAULT '';
ALTER TABLE classefiscal ADD COLUMN IF NOT EXISTS lei TEXT;
ALTER TABLE classefiscal ADD COLUMN IF NOT EXISTS lei2 TEXT;
ALTER TABLE classefiscal ADD COLUMN IF NOT EXISTS cfopestado VARCHAR(5) NOT NULL DEFAULT '';
ALTER TABLE classefiscal ADD COLUMN IF NOT EXISTS cfopoutroestado VARCHAR(6) NOT NULL DEFAULT '';
-- One fiscal class per code where the register's rows allow it (older databases may hold two).
CALL ChaveUnicaSePossivel('classefiscal', 'classefiscal_codigo', 'codigo');

-- The services the shop offers, each taken from a product of a branch.
CREATE TABLE IF NOT EXISTS servicos (
  codigo INT NOT NULL AUTO_INCREMENT,
  codigoservico VARCHAR(20) NOT NULL DEFAULT '',
  descricao VARCHAR(60) NOT NULL DEFAULT '',
  codigofilial VARCHAR(10) NOT NULL DEFAULT '',
  valor DECIMAL(15,4) NOT NULL DEFAULT 0,
  iss DECIMAL(15,2) NOT NULL DEFAULT 0,
  tributacao VARCHAR(2) NOT NULL DEFAULT '',
  ativo CHAR(1) NOT NULL DEFAULT 'S',
  PRIMARY KEY (codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- PIS/COFINS suspension codes with the CSTs (two digits each, one after the other) they apply to.
CREATE TABLE IF NOT EXISTS tabelacstpiscofins (
  id INT NOT NULL AUTO_INCREMENT,
  codigosuspensao VARCHAR(3) NOT NULL DEFAULT '',
  cst VARCHAR(6) NOT NULL DEFAULT '',
  descricaoproduto TEXT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The rest of a PIS/COFINS row, as its seed script writes it: NCM codes, rates and validity.
ALTER TABLE tabelacstpiscofins
  ADD COLUMN IF NOT EXISTS ncm VARCHAR(100) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS aliquotapis DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS aliquotacofins DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS inicioescrituracao VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS terminoescrituracao VARCHAR(10) NOT NULL DEFAULT '';

-- The shop's CFOP operations: whether the operation generates ICMS on the invoice and its default CST.
ALTER TABLE nfoperacao
  ADD COLUMN IF NOT EXISTS geraicms CHAR(1) NOT NULL DEFAULT 'S',
  ADD COLUMN IF NOT EXISTS tributacao VARCHAR(3) NOT NULL DEFAULT '';
-- The operation keeps the official description whole (the longest has some 200 characters).
ALTER TABLE nfoperacao MODIFY descricao VARCHAR(250) NOT NULL DEFAULT '';

-- The official CFOP list ("9.999"), loaded from the installation's script cfops.sql.
CREATE TABLE IF NOT EXISTS cfops (
  id INT NOT NULL AUTO_INCREMENT,
  cfop VARCHAR(5) NOT NULL DEFAULT '',
  descricao VARCHAR(500) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY cfops_cfop (cfop)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
-- The official titles run up to about 310 characters.
ALTER TABLE cfops MODIFY COLUMN descricao VARCHAR(500) NOT NULL DEFAULT '';

-- The NCM codes with their descriptions, loaded from the installation's script tabela_ncm.sql.
CREATE TABLE IF NOT EXISTS tabelancm (
  Id INT NOT NULL AUTO_INCREMENT,
  CodigoNcm VARCHAR(11) NOT NULL DEFAULT '',
  DescricaoNcm VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (Id),
  KEY tabelancm_codigo (CodigoNcm),
  KEY tabelancm_descricao (DescricaoNcm)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ICMS tax-substitution figures per state and NCM, loaded from tabela_st_ncm_dados.sql and kept by hand.
CREATE TABLE IF NOT EXISTS tabelastncm (
  inc INT NOT NULL AUTO_INCREMENT,
  estado VARCHAR(2) NOT NULL DEFAULT '',
  nbmsh VARCHAR(100) NOT NULL DEFAULT '',
  descricao VARCHAR(200) NOT NULL DEFAULT '',
  aliquotainterna DECIMAL(15,2) NOT NULL DEFAULT 0,
  aliquotaimportacao DECIMAL(15,2) NOT NULL DEFAULT 0,
  aliquota4 DECIMAL(15,2) NOT NULL DEFAULT 0,
  aliquota7 DECIMAL(15,2) NOT NULL DEFAULT 0,
  aliquota12 DECIMAL(15,2) NOT NULL DEFAULT 0,
  grupo VARCHAR(30) NOT NULL DEFAULT '',
  PRIMARY KEY (inc)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The approximate tax burden per NCM (or service code), as the installation's tabelaibpt_dados.sql
-- writes it: code, exception, kind (0 goods, 1 service), description, federal rates for national and
-- imported goods, state and municipal rates in %.
CREATE TABLE IF NOT EXISTS tabelaibpt (
  id INT NOT NULL AUTO_INCREMENT,
  codigo VARCHAR(10) NOT NULL DEFAULT '',
  ex VARCHAR(3) NOT NULL DEFAULT '',
  tipo CHAR(1) NOT NULL DEFAULT '0',
  descricao VARCHAR(255) NOT NULL DEFAULT '',
  nacionalfederal DECIMAL(7,2) NOT NULL DEFAULT 0,
  importadosfederal DECIMAL(7,2) NOT NULL DEFAULT 0,
  estadual DECIMAL(7,2) NOT NULL DEFAULT 0,
  municipal DECIMAL(7,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  KEY tabelaibpt_codigo (codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Banks by number; other screens pick a bank by its name. The number is unique.
CREATE TABLE IF NOT EXISTS bancos (
  codigo INT NOT NULL,
  descricao VARCHAR(15) NOT NULL DEFAULT '',
  CodigoFilial VARCHAR(5) NOT NULL DEFAULT '',
  PRIMARY KEY (codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Payment means that are not cash or cheque: cards ("CA"), finance companies ("FN"), financing agents
-- ("FI") and vouchers ("TI"), with the fee, the fiscal printer's payment name, credit or debit and the
-- TEF request settings. A new row takes the first transaction type until it is first changed.
CREATE TABLE IF NOT EXISTS cartoes (
  id INT NOT NULL AUTO_INCREMENT,
  codigo INT NOT NULL DEFAULT 0,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  descricao VARCHAR(15) NOT NULL DEFAULT '',
  taxaadministracao DECIMAL(15,2) NOT NULL DEFAULT 0,
  tipo VARCHAR(2) NOT NULL DEFAULT '',
  rede INT NOT NULL DEFAULT 0,
  DescricaoPgtCupom VARCHAR(15) NOT NULL DEFAULT '',
  tipopagamento VARCHAR(2) NOT NULL DEFAULT '',
  pathreq VARCHAR(100) NOT NULL DEFAULT '',
  pathresp VARCHAR(100) NOT NULL DEFAULT '',
  transacao VARCHAR(8) NOT NULL DEFAULT 'CRT     ',
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Voucher types accepted as payment, with the fee the voucher company keeps.
CREATE TABLE IF NOT EXISTS tickets (
  codigo INT NOT NULL AUTO_INCREMENT,
  descricao VARCHAR(15) NOT NULL DEFAULT '',
  taxaadministracao DECIMAL(15,2) NOT NULL DEFAULT 0,
  CodigoFilial VARCHAR(5) NOT NULL DEFAULT '',
  tipo VARCHAR(2) NOT NULL DEFAULT 'TI',
  PRIMARY KEY (codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Instalment plans of the fifteen interest tables of each branch (numero "TabSheet1".."TabSheet15").
-- descclasse holds the class entry after its code: two blanks and a description of up to 20.
CREATE TABLE IF NOT EXISTS juros (
  Codigo INT NOT NULL AUTO_INCREMENT,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  numero VARCHAR(20) NOT NULL DEFAULT '',
  cabecalho VARCHAR(20) NOT NULL DEFAULT '',
  descricao VARCHAR(15) NOT NULL DEFAULT '',
  parcelas INT NOT NULL DEFAULT 1,
  intervalo INT NOT NULL DEFAULT 30,
  coeficiente DECIMAL(15,4) NOT NULL DEFAULT 0,
  juros DECIMAL(15,2) NOT NULL DEFAULT 0,
  classe VARCHAR(4) NOT NULL DEFAULT '',
  codclasse VARCHAR(4) NOT NULL DEFAULT '',
  descclasse VARCHAR(25) NOT NULL DEFAULT '',
  percentualentrada DECIMAL(15,2) NOT NULL DEFAULT 0,
  tipopagamento VARCHAR(2) NOT NULL DEFAULT '00',
  entradaobrigatoria CHAR(1) NOT NULL DEFAULT 'N',
  entradamaiorigualparcela CHAR(1) NOT NULL DEFAULT 'S',
  aceitadescontos CHAR(1) NOT NULL DEFAULT 'N',
  PRIMARY KEY (Codigo),
  KEY ix_juros_tabela (codigofilial, numero)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Areas of action of each branch, with the price percentage and the responsible seller's code.
CREATE TABLE IF NOT EXISTS areas (
  Codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  codigo VARCHAR(4) NOT NULL DEFAULT '',
  descricao VARCHAR(25) NOT NULL DEFAULT '',
  percentual DECIMAL(15,2) NOT NULL DEFAULT 0,
  vendedor VARCHAR(3) NOT NULL DEFAULT '',
  PRIMARY KEY (Codigofilial, codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Professions offered for a customer's, spouse's and guarantor's profession.
CREATE TABLE IF NOT EXISTS profissao (
  inc INT NOT NULL AUTO_INCREMENT,
  descricao VARCHAR(40) NOT NULL DEFAULT '',
  PRIMARY KEY (inc)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
