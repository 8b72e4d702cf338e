#pragma once
// The seventeen standard table files beside the program and their loaders.
#include <array>

#include "app/Messages.h"
#include "tables/ReadCommaTable.h"

struct StandardTableFile {
  const char* name;  // exactly as on disk, extension case included
  int headerBytes;
  FieldMap fields;  // one entry per value of a row
  TableTarget target;
  const BilingualMessage* failure;
};

constexpr int kStandardTableFileCount = 17;
// In loading order.
extern const std::array<StandardTableFile, kStandardTableFileCount> StandardTableFiles;

// The file beside the program a conversion table is read from, or nullptr for
// a table no file fills (the custom tables of the curve editor).
const char* ConversionTableFileName(const ConversionTable& table);
// The same for an angle or a casting-surface correction table.
const char* CorrectionTableFileName(const AngleCorrectionRow* table);
const char* CorrectionTableFileName(const SurfaceCorrectionRow* table);

// Reads one file from the program directory (State().m_strAppDir) into its
// table; a file that cannot be read is reported and its table left as it was.
void ReadStandardTableFile(const StandardTableFile& file);

// One loader per file, in loading order.
void ReadAngleModify();
void ReadCastModify();
void ReadIntensityModify();
void ReadPumpIntensityModify();
void ReadBJIntensityModify();
void ReadSDIntensityModify();
void ReadLNPumpIntensityModify();
void ReadSD_JDZxzb();
void ReadSD_BS_CEMxzb();
void ReadSD_sxxxsb();
void ReadSD_GLBSljzb();
void ReadZJLS_qdhszb();
void ReadFJ_JDZxzb();
void ReadGZ_JDZxzb();
void ReadGZ_CSMxzb();
void ReadGZ_FB_qdhszb();
void ReadHEN_hntqdhsb();

// Loads the seventeen standard table files from the program directory in their
// fixed order, reporting each one that cannot be opened.
void LoadAllStandardTables();
