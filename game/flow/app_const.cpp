/*
 * Joins folder and name with slashes, so a file name can follow directly.
 */
#include "game/flow/app_const.h"

#include "engine/storage/data_folder.h"

std::string AppConst::DataPath() {
    return engine::DataFolder().string() + "/" + std::string(DataFolderName) + "/";
}
