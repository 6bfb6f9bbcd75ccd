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
