#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cards/card.h"
#include "cards/card_atlas.h"
#include "cards/card_stock.h"
#include "platform/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture_2d.h"

// A small atlas over three plain textures: the paper and the back on the first, the suit
// symbols and face pictures on the second, the rank texts on the third. The stock is the
// 2 × 3 card with a (0.2, 0.25) border and two arc points per corner.
class CardScene {
  public:
    CardScene() {
        GameObject& object = CreateGameObject("Atlas");
        atlas = &object.AddComponent<CardAtlas>();
        stock = &object.AddComponent<CardStock>();
        stock->Size = {2, 3};
        stock->Border = {0.2f, 0.25f};
        stock->CornerSize = 0.3f;
        stock->Smooth = 2;
        stock->Paper = "Paper";
        stock->Back = "Back";
        stock->DefaultMaterial = std::make_shared<Material>();
        stock->DefaultMaterial->shader = "Unlit/Vertex Colour";
        // The paper is the lower half of its texture, the back's picture the upper half.
        AddShape("Paper", paperTexture).Max = {1, 0.5f};
        AddShape("Back", paperTexture).Min = {0, 0.5f};
        for (const char* suit : {"Heart", "Spade", "Diamond", "Club"})
            AddShape(suit, symbolTexture);
        for (const char* face : {"H-King", "S-Queen"}) AddShape(face, symbolTexture);
        for (const char* rank : {"A", "2", "5", "7", "10", "K", "Q"}) AddShape(rank, textTexture);
        Card::LastMat = nullptr;
    }

    CardShape& AddShape(const std::string& id, const std::shared_ptr<Texture2D>& texture) {
        atlas->ShapeList.push_back({id, texture});
        return atlas->ShapeList.back();
    }

    std::shared_ptr<CardDef> Def(const std::string& text, const std::string& symbol, int pattern,
                                 const std::string& image = "", bool fullImage = false) {
        auto def = std::make_shared<CardDef>(atlas, stock, text, symbol, pattern);
        def->Image = image;
        def->FullImage = fullImage;
        return def;
    }

    // A card object with the definition, built at once.
    Card& Built(std::shared_ptr<CardDef> def) {
        auto& card = CreateGameObject("Card").AddComponent<Card>();
        card.Definition = std::move(def);
        card.Rebuild();
        return card;
    }

    static const Mesh& MeshOf(const Card& card) { return card.GetComponent<MeshRenderer>()->mesh; }
    static const std::vector<std::shared_ptr<Material>>& MaterialsOf(const Card& card) {
        return card.GetComponent<MeshRenderer>()->sharedMaterials;
    }

    // Centres and half sizes of the quads of a sub-mesh, for sub-meshes made of quads only.
    struct Quad {
        Vector3 centre;
        Vector2 half;
    };
    static std::vector<Quad> Quads(const Mesh& mesh, int subMesh) {
        std::vector<Quad> quads;
        const auto& indices = mesh.subMeshes[static_cast<size_t>(subMesh)];
        for (size_t t = 0; t + 5 < indices.size(); t += 6) {
            const Vector3 a = mesh.vertices[static_cast<size_t>(indices[t])];
            const Vector3 c = mesh.vertices[static_cast<size_t>(indices[t + 2])];
            quads.push_back({(a + c) * 0.5f, {std::fabs(c.x - a.x) / 2, std::fabs(c.y - a.y) / 2}});
        }
        return quads;
    }

    std::shared_ptr<Texture2D> paperTexture = std::make_shared<Texture2D>(4, 4);
    std::shared_ptr<Texture2D> symbolTexture = std::make_shared<Texture2D>(4, 4);
    std::shared_ptr<Texture2D> textTexture = std::make_shared<Texture2D>(4, 4);
    CardAtlas* atlas = nullptr;
    CardStock* stock = nullptr;
};
